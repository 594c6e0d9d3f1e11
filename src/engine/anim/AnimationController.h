#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class LoadContext;
class Sprite;
class World;
template <class T, class Enable>
struct FieldCodec;

// The parameters, clips and transitions of an animated figure, read from an
// animation file, content/art/.../NAME.anim.json:
//   {"parameters": {"direction": {"type": "int", "default": 2}, "ladder": "bool"},
//    "pixelsPerUnit": 100, "pivot": [0.5, 0.05],          (for the frame pictures)
//    "entry": "idle_down",
//    "clips": [{"name": "walk_down", "frames": ["art/x/d0.svg", "art/x/d1.svg"], "fps": 6,
//               "loop": true, "events": [{"frame": 1, "method": "footstep"}], "endEvent": "done"}],
//    "transitions": [{"from": "*", "to": "walk_down", "when": {"direction": 2, "moving": 1}},
//                    {"from": "attack", "to": "idle", "atEnd": true},
//                    {"to": "run", "when": [{"param": "speed", "op": ">", "value": 0.5}]}]}
// Parameter types are int, float, bool and trigger (a bool a transition uses up).
// "when" as an object means all equal; as an array each entry has an op
// (==, !=, >, <, >=, <=). A transition from "*" never restarts the clip it leads to
// unless it says "toSelf": true. Controllers are shared by every animator using the
// file and never change.
struct AnimationController {
    enum class ParamType { Int, Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Int;
        float initial = 0;  // bools and triggers: 0 or 1
    };
    struct FrameEvent {
        int frame = 0;
        std::string method;
    };
    struct Clip {
        std::string name;
        std::vector<Sprite*> frames;  // never empty
        float fps = 8;
        bool loop = true;
        std::vector<FrameEvent> events;  // sent when the playhead enters the frame
        std::string endEvent;            // sent each time the clip reaches its end
    };
    enum class Op { Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual };
    struct Condition {
        int parameter = 0;  // index into parameters
        Op op = Op::Equal;
        float value = 0;
    };
    struct Transition {
        int from = -1;  // clip index; -1 = from any clip
        int to = 0;
        bool atEnd = false;         // only once the clip has reached its end
        bool toSelf = false;        // a from-any transition may restart its own clip
        std::vector<Condition> when;  // all must hold
    };

    static constexpr size_t kMaxParameters = 64;
    static constexpr size_t kMaxClips = 256;
    static constexpr size_t kMaxFrames = 256;
    static constexpr size_t kMaxEvents = 64;
    static constexpr size_t kMaxTransitions = 1024;
    static constexpr size_t kMaxConditions = 16;

    std::string source;
    std::vector<Parameter> parameters;
    std::vector<Clip> clips;
    std::vector<Transition> transitions;  // checked in file order, first match wins
    int entry = 0;

    int findParameter(std::string_view name) const;
    int findClip(std::string_view name) const;
};

// Builds a controller from an animation document. Bad entries are reported as
// content errors (file, entry, field) and skipped; returns nullptr only when nothing
// usable is left (no clip with a frame).
std::unique_ptr<AnimationController> parseAnimationController(const nlohmann::json& document,
                                                              const std::filesystem::path& contentRoot,
                                                              std::string source);

// Loads (once per file) a controller from the world's content folder. nullptr with
// the reason when the file cannot be used.
AnimationController* loadAnimationController(World& world, std::string_view path, std::string& error);

// Scene files set an animator's controller by its file path.
template <>
struct FieldCodec<AnimationController*, void> {
    static bool read(const nlohmann::json& j, AnimationController*& out, LoadContext& ctx, std::string& err);
};
