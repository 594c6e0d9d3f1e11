/*
 * Turns JSON animation files into AnimationController objects and shares one instance per file. A
 * load first checks the path, then looks in a library that lives as long as the program, and only
 * then reads and parses the file. Parsing goes through parameters, clips and transitions in that
 * order, because transitions store indexes into the first two lists. A fault inside the document
 * is reported, and the affected part is dropped or keeps its default; a document that is not an
 * object or has no usable clip gives no controller.
 */
#include "engine/anim/AnimationController.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/LoadContext.h"

namespace {

// Compared with the size on disk before the file is opened, so an oversized file is never parsed.
constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;

using Json = nlohmann::json;

// Fills a controller one section at a time. It holds just the content root and the name used in
// messages; all results go into the controller passed in, which is also where later sections look
// up names from earlier ones.
class Reader {
public:
    Reader(const std::filesystem::path& root, std::string source) : root_(root), source_(std::move(source)) {}

    void error(const std::string& where, const std::string& what) const {
        contentError(source_ + ": " + where + ": " + what);
    }

    // Accepts a short form, "speed": "float", and a long one, "speed": {"type": "float",
    // "default": 0.5}; a long form without a type means int. No test for repeated names is needed,
    // since the keys of a parsed JSON object are unique.
    void parameters(const Json& j, AnimationController& c) const {
        if (j.is_null()) return;
        if (!j.is_object()) return error("parameters", "expected an object of name: type");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string where = "parameters." + it.key();
            // Reaching the limit ends the section, but the parameters accepted so far stay in the
            // controller.
            if (c.parameters.size() >= AnimationController::kMaxParameters) return error(where, "too many parameters");
            AnimationController::Parameter p{it.key()};
            const Json& d = it.value();
            const Json& type = d.is_object() ? d.value("type", Json("int")) : d;
            if (!type.is_string()) {
                error(where, "expected a type \"int\", \"float\", \"bool\" or \"trigger\"");
                continue;
            }
            const std::string t = type.get<std::string>();
            if (t == "int") p.type = AnimationController::ParamType::Int;
            else if (t == "float") p.type = AnimationController::ParamType::Float;
            else if (t == "bool") p.type = AnimationController::ParamType::Bool;
            else if (t == "trigger") p.type = AnimationController::ParamType::Trigger;
            else {
                error(where, "unknown type \"" + t + "\"");
                continue;
            }
            // A default of the wrong kind is reported without dropping the parameter, so
            // transitions that name it still resolve.
            if (d.is_object() && d.contains("default")) {
                const Json& v = d["default"];
                if (v.is_boolean()) p.initial = v.get<bool>() ? 1.0f : 0.0f;
                else if (v.is_number()) p.initial = v.get<float>();
                else error(where + ".default", "expected a number or true/false");
                // Initial values are floats for all types. An int loses its fraction toward zero,
                // so 2.7 becomes 2 and -2.7 becomes -2.
                if (p.type == AnimationController::ParamType::Int) p.initial = std::trunc(p.initial);
            }
            c.parameters.push_back(std::move(p));
        }
    }

    void clips(const Json& j, const SpriteRequest& defaults, AnimationController& c) const {
        if (!j.is_array()) return error("clips", "expected an array of clips");
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& d = j[i];
            std::string where = "clips[" + std::to_string(i) + "]";
            if (c.clips.size() >= AnimationController::kMaxClips) return error(where, "too many clips");
            if (!d.is_object() || !d.contains("name") || !d["name"].is_string()) {
                error(where, "a clip needs a \"name\"");
                continue;
            }
            AnimationController::Clip clip;
            clip.name = d["name"].get<std::string>();
            where = "clip \"" + clip.name + "\"";
            // Lookups return the first clip with a name, so a second one could never be reached by
            // name. The earlier clip wins.
            if (c.findClip(clip.name) >= 0) {
                error(where, "name used twice");
                continue;
            }
            const Json& frames = d.value("frames", Json());
            if (!frames.is_array() || frames.empty() || frames.size() > AnimationController::kMaxFrames) {
                error(where + ".frames", "expected 1-" + std::to_string(AnimationController::kMaxFrames) + " pictures");
                continue;
            }
            for (size_t f = 0; f < frames.size(); ++f) {
                std::string path, err;
                // Each picture starts from a new copy of the file's defaults, so settings read for
                // one frame do not carry over to the next.
                SpriteRequest request = defaults;
                Sprite* s = nullptr;
                if (readSpriteReference(frames[f], path, request, err))
                    s = SpriteCache::shared().load(root_, path, request, err);
                if (!s) error(where + ".frames[" + std::to_string(f) + "]", err);
                clip.frames.push_back(s);  // a missing picture shows nothing but keeps the timing
            }
            if (d.contains("fps")) {
                if (d["fps"].is_number() && d["fps"].get<float>() > 0 && d["fps"].get<float>() <= 1000)
                    clip.fps = d["fps"].get<float>();
                else
                    error(where + ".fps", "expected frames per second in (0, 1000]");
            }
            if (d.contains("loop")) {
                if (d["loop"].is_boolean()) clip.loop = d["loop"].get<bool>();
                else error(where + ".loop", "expected true or false");
            }
            if (d.contains("endEvent")) {
                if (d["endEvent"].is_string()) clip.endEvent = d["endEvent"].get<std::string>();
                else error(where + ".endEvent", "expected a method name");
            }
            const Json& events = d.value("events", Json::array());
            // A list that is too long or not an array costs the clip all its events, whereas one
            // bad event is skipped alone. The clip itself is kept in both cases.
            if (!events.is_array() || events.size() > AnimationController::kMaxEvents) {
                error(where + ".events", "expected an array of at most " +
                                             std::to_string(AnimationController::kMaxEvents) + " events");
            } else {
                for (size_t e = 0; e < events.size(); ++e) {
                    const Json& ev = events[e];
                    // The object test must come first, because value() throws when called on any
                    // other JSON type.
                    if (!ev.is_object() || !ev.value("frame", Json()).is_number_integer() ||
                        !ev.value("method", Json()).is_string()) {
                        error(where + ".events[" + std::to_string(e) + "]", "expected {\"frame\": n, \"method\": name}");
                        continue;
                    }
                    const int64_t frame = ev["frame"].get<int64_t>();
                    // Frames count from 0, so a clip of 4 pictures accepts 0 to 3. The test is
                    // made in 64 bits, before the cast to int; otherwise 4294967297 could narrow
                    // to 1 and pass.
                    if (frame < 0 || frame >= static_cast<int64_t>(clip.frames.size())) {
                        error(where + ".events[" + std::to_string(e) + "]", "frame outside the clip");
                        continue;
                    }
                    clip.events.push_back({static_cast<int>(frame), ev["method"].get<std::string>()});
                }
            }
            c.clips.push_back(std::move(clip));
        }
    }

    // Resolves one comparison into a parameter index, an operator and a float. On failure it has
    // already reported the reason and may have filled part of the output, so the caller must drop
    // the whole transition. Parameters have to be read before this runs.
    bool condition(const std::string& where, const std::string& name, const std::string& op, const Json& value,
                   const AnimationController& c, AnimationController::Condition& out) const {
        out.parameter = c.findParameter(name);
        if (out.parameter < 0) {
            error(where, "no parameter \"" + name + "\"");
            return false;
        }
        using Op = AnimationController::Op;
        if (op == "==") out.op = Op::Equal;
        else if (op == "!=") out.op = Op::NotEqual;
        else if (op == ">") out.op = Op::Greater;
        else if (op == "<") out.op = Op::Less;
        else if (op == ">=") out.op = Op::GreaterEqual;
        else if (op == "<=") out.op = Op::LessEqual;
        else {
            error(where, "unknown comparison \"" + op + "\"");
            return false;
        }
        if (value.is_boolean()) out.value = value.get<bool>() ? 1.0f : 0.0f;
        else if (value.is_number()) out.value = value.get<float>();
        else if (value.is_null() && c.parameters[out.parameter].type == AnimationController::ParamType::Trigger)
            out.value = 1.0f;
        else {
            error(where, "expected a number or true/false to compare with");
            return false;
        }
        return true;
    }

    void transitions(const Json& j, AnimationController& c) const {
        if (j.is_null()) return;
        if (!j.is_array()) return error("transitions", "expected an array");
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& d = j[i];
            const std::string where = "transitions[" + std::to_string(i) + "]";
            if (c.transitions.size() >= AnimationController::kMaxTransitions) return error(where, "too many transitions");
            if (!d.is_object()) {
                error(where, "expected an object");
                continue;
            }
            AnimationController::Transition t;
            // An omitted "from" counts as "*", while "to" has no fallback and must be given.
            const Json& from = d.value("from", Json("*"));
            const Json& to = d.value("to", Json());
            if (!from.is_string() || !to.is_string()) {
                error(where, "\"from\" and \"to\" name clips (\"*\" = from any)");
                continue;
            }
            // Both "*" and an unknown clip give -1 here, so the next test looks at the text again
            // to tell them apart. Without it, a misspelled "from" would turn into a transition
            // from any clip.
            t.from = from.get<std::string>() == "*" ? -1 : c.findClip(from.get<std::string>());
            t.to = c.findClip(to.get<std::string>());
            if ((t.from < 0 && from.get<std::string>() != "*") || t.to < 0) {
                error(where, "no clip \"" + (t.to < 0 ? to.get<std::string>() : from.get<std::string>()) + "\"");
                continue;
            }
            if (!flag(d, "atEnd", t.atEnd, where) || !flag(d, "toSelf", t.toSelf, where)) continue;
            // Leaving out "when" is valid and gives an empty condition list.
            const Json& when = d.value("when", Json::object());
            bool ok = true;
            if (when.is_object()) {  // {"moving": 1, "direction": 2}: all equal
                for (auto it = when.begin(); ok && it != when.end(); ++it) {
                    AnimationController::Condition cond;
                    ok = condition(where + ".when." + it.key(), it.key(), "==", it.value(), c, cond);
                    // Added even when it failed to resolve; that is harmless, because ok is then
                    // false and the transition is discarded below.
                    t.when.push_back(cond);
                }
            } else if (when.is_array()) {  // [{"param": "speed", "op": ">", "value": 0.5}]
                for (size_t k = 0; ok && k < when.size(); ++k) {
                    const Json& w = when[k];
                    const std::string here = where + ".when[" + std::to_string(k) + "]";
                    if (!w.is_object() || !w.value("param", Json()).is_string() ||
                        !w.value("op", Json("==")).is_string()) {
                        error(here, "expected {\"param\": name, \"op\": \"==\", \"value\": v}");
                        ok = false;
                        break;
                    }
                    AnimationController::Condition cond;
                    ok = condition(here, w["param"].get<std::string>(), w.value("op", std::string("==")),
                                   w.value("value", Json()), c, cond);
                    t.when.push_back(cond);
                }
            } else {
                error(where + ".when", "expected an object or an array of conditions");
                ok = false;
            }
            if (ok && t.when.size() > AnimationController::kMaxConditions) {
                error(where + ".when", "too many conditions");
                ok = false;
            }
            // One bad condition drops the whole transition. Keeping it without that condition
            // would make it looser than the file says.
            if (ok) c.transitions.push_back(std::move(t));
        }
    }

    // Reads an optional boolean. An absent key counts as success and leaves the output at the
    // default it already had; false means the wrong type was found and reported.
    bool flag(const Json& d, const char* name, bool& out, const std::string& where) const {
        if (!d.contains(name)) return true;
        if (!d[name].is_boolean()) {
            error(where + "." + name, "expected true or false");
            return false;
        }
        out = d[name].get<bool>();
        return true;
    }

private:
    std::filesystem::path root_;
    std::string source_;
};

}  // namespace

// Exact, case-sensitive search that returns the first match, or -1 when there is none. Callers
// must test for -1 before using the result as an index.
int AnimationController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Transitions and the entry store the index returned here, so clips must not be reordered or
// removed after those have been resolved.
int AnimationController::findClip(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns null just for a document that is not an object or has no usable clip. Other faults are
// reported and still yield a controller, so a result does not mean the file was free of errors.
std::unique_ptr<AnimationController> parseAnimationController(const nlohmann::json& d,
                                                              const std::filesystem::path& contentRoot,
                                                              std::string source) {
    Reader read(contentRoot, source);
    if (!d.is_object()) {
        read.error("file", "an animation file is a JSON object");
        return nullptr;
    }
    auto c = std::make_unique<AnimationController>();
    c->source = source;
    // Has to be complete before the clips are read, since their frames copy it.
    SpriteRequest defaults;
    if (d.contains("pixelsPerUnit")) {
        if (d["pixelsPerUnit"].is_number() && d["pixelsPerUnit"].get<float>() > 0)
            defaults.pixelsPerUnit = d["pixelsPerUnit"].get<float>();
        else
            read.error("pixelsPerUnit", "expected a number above 0");
    }
    if (d.contains("pivot")) {
        const Json& p = d["pivot"];
        if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
            defaults.pivot = {p[0].get<float>(), p[1].get<float>()};
        else
            read.error("pivot", "expected [x, y]");
    }
    read.parameters(d.value("parameters", Json()), *c);
    // A missing "clips" key arrives as null and leads to two messages: the section is not an
    // array, and no clip is usable.
    read.clips(d.value("clips", Json()), defaults, *c);
    if (c->clips.empty()) {
        read.error("clips", "no usable clip");
        return nullptr;
    }
    read.transitions(d.value("transitions", Json()), *c);
    if (d.contains("entry")) {
        const Json& e = d["entry"];
        // A value that is not a string is treated like an unknown name: it is reported and the
        // controller keeps its default entry.
        const int entry = e.is_string() ? c->findClip(e.get<std::string>()) : -1;
        if (entry < 0) read.error("entry", "expected the name of a clip");
        else c->entry = entry;
    }
    return c;
}

namespace {
// Owns the loaded controllers until the program ends, which keeps the raw pointers handed out
// valid. Failed files are remembered with their message, so repeated requests do not read the disk
// again.
struct Library {
    std::map<std::string, std::unique_ptr<AnimationController>> byFile;
    std::map<std::string, std::string> failures;
};
Library& library() {
    static Library lib;
    return lib;
}
}  // namespace

// Returns a pointer that the library owns: callers must not delete it, and all users of a file
// share the same object. On null, the error text says why.
AnimationController* loadAnimationController(World& world, std::string_view path, std::string& error) {
    const std::string p(path);
    // The ".." test covers the whole text, so a name such as "a..b.anim.json" is refused too.
    // Paths refused here are not stored as failures.
    if (p.empty() || p.size() > 512 || std::filesystem::path(p).is_absolute() ||
        p.find("..") != std::string::npos || !p.ends_with(".anim.json")) {
        error = p + ": animation paths are relative .anim.json files inside the content folder";
        return nullptr;
    }
    const std::filesystem::path root = world.scenes().contentRoot();
    // Normalizing lets "x/./a.anim.json" and "x/a.anim.json" share one entry, and including the
    // root keeps equal relative paths under different content folders apart.
    const std::string key = (root / p).lexically_normal().string();
    Library& lib = library();
    if (auto it = lib.byFile.find(key); it != lib.byFile.end()) return it->second.get();
    // A remembered failure lasts for the whole run, so a file corrected on disk loads only after a
    // restart.
    if (auto it = lib.failures.find(key); it != lib.failures.end()) {
        error = it->second;
        return nullptr;
    }
    auto fail = [&](std::string why) -> AnimationController* {
        error = p + ": " + why;
        lib.failures[key] = error;
        return nullptr;
    };
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing.
    const auto bytes = std::filesystem::file_size(root / p, ec);
    if (ec) return fail("no such file");
    if (bytes > kMaxFileBytes) return fail("file too large");
    std::ifstream in(root / p, std::ios::binary);
    // The false argument turns off exceptions, so bad syntax comes back as a discarded value,
    // tested on the next line.
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    auto controller = parseAnimationController(doc, root, p);
    if (!controller) return fail("no usable clip");
    // Ownership moves into the map first, and the pointer is then taken from the stored entry.
    return (lib.byFile[key] = std::move(controller)).get();
}

// Null is a valid value meaning no animation. With a string, success depends on the load, and a
// failed load also sets the output to null; a value of another type leaves the output untouched.
bool FieldCodec<AnimationController*, void>::read(const nlohmann::json& j, AnimationController*& out,
                                                  LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        err = "expected an animation file path";
        return false;
    }
    out = loadAnimationController(ctx.world(), j.get<std::string>(), err);
    return out != nullptr;
}
