#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.h"

// Turns a parsed script into the input of each frame, in frame order.
class InputScriptPlayer {
public:
    // Finds the centre of a named object's hit rectangle, in canvas units.
    using NameResolver = std::function<std::optional<Vec2>(std::string_view name)>;

    explicit InputScriptPlayer(std::vector<InputCommand> commands);

    // The input for `frame`; frames must be asked for in increasing order.
    // Throws InputScriptError when a tap names no active object.
    InputState stateFor(int64_t frame, const NameResolver& resolve);

    // The last frame any command still affects.
    int64_t lastFrame() const { return lastFrame_; }

private:
    std::vector<InputCommand> commands_;
    size_t next_ = 0;
    InputState state_;
    int64_t releaseAt_ = -1;
    std::array<int64_t, kKeyCount> keyUntil_{};
    int64_t lastFrame_ = 0;
};

// Canvas units (828 x 1475, origin bottom-left) to screen pixels and back.
Vec2 canvasToScreen(Vec2 canvas);
Vec2 screenToCanvas(Vec2 screen);
