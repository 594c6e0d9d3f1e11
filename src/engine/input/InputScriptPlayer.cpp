/*
 * Replays script commands as one input state per frame. The constructor sorts the commands, and
 * stateFor moves a cursor through them once, which is why frames cannot be asked for backwards.
 * Pointer state carries over between calls, while keys are worked out again each time from the
 * frame at which their hold ends.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/QuotedText.h"

Vec2 canvasToScreen(Vec2 c) {
    return {c.x * static_cast<float>(Screen::width()) / Screen::kDesignWidth,
            c.y * static_cast<float>(Screen::height()) / Screen::kDesignHeight};
}

Vec2 screenToCanvas(Vec2 s) {
    return {s.x * Screen::kDesignWidth / static_cast<float>(Screen::width()),
            s.y * Screen::kDesignHeight / static_cast<float>(Screen::height())};
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputCommand> commands) : commands_(std::move(commands)) {
    // Stable, so commands on the same frame keep their script order; a down followed by an up must
    // not be swapped.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.frame < b.frame; });
    for (auto& c : commands_) {
        // One frame past the command, to include the frame where a tap is let go. A key at frame
        // 10 held for 3 is down on 10, 11 and 12, giving 13.
        int64_t end = c.frame + 1;
        if (c.kind == InputCommand::Kind::Key) end = c.frame + c.duration;
        lastFrame_ = std::max(lastFrame_, end);
    }
}

InputState InputScriptPlayer::stateFor(int64_t frame, const NameResolver& resolve) {
    // Done before the commands, so a press on the release frame wins over the release.
    if (releaseAt_ >= 0 && frame >= releaseAt_) {
        state_.pointerHeld = false;
        releaseAt_ = -1;
    }
    while (next_ < commands_.size() && commands_[next_].frame <= frame) {
        const InputCommand& c = commands_[next_++];
        switch (c.kind) {
            case InputCommand::Kind::TapAt:
                state_.pointerHeld = true;
                state_.pointer = canvasToScreen(c.at);
                releaseAt_ = c.frame + 1;
                break;
            case InputCommand::Kind::TapNamed: {
                // An empty resolver counts as finding nothing.
                std::optional<Vec2> at = resolve ? resolve(c.name) : std::nullopt;
                if (!at)
                    throw InputScriptError("input line " + std::to_string(c.line) + ": no active object named " +
                                           quotedPrefix(c.name) + " at frame " + std::to_string(frame));
                state_.pointerHeld = true;
                state_.pointer = canvasToScreen(*at);
                releaseAt_ = c.frame + 1;
                break;
            }
            case InputCommand::Kind::Down:
                state_.pointerHeld = true;
                state_.pointer = canvasToScreen(c.at);
                // Cancels the release of an earlier tap, so this hold lasts until an up or a later
                // tap's release.
                releaseAt_ = -1;
                break;
            case InputCommand::Kind::Move:
                state_.pointer = canvasToScreen(c.at);
                break;
            case InputCommand::Kind::Up:
                state_.pointerHeld = false;
                releaseAt_ = -1;
                break;
            case InputCommand::Kind::Key:
                // Replaces any earlier hold of the same key, even with a shorter one.
                keyUntil_[static_cast<int>(c.key)] = c.frame + c.duration;
                break;
        }
    }
    for (int k = 0; k < kKeyCount; ++k) state_.keys[k] = frame < keyUntil_[k];
    return state_;
}
