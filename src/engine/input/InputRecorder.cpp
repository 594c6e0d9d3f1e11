/*
 * Compares each frame's input with the one before and writes the differences as script lines in
 * canvas units. A key line is written at release but carries its press frame, so lines are
 * collected out of order and sorted at the end.
 */
#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

namespace {
std::string point(Vec2 screen) {
    const Vec2 c = screenToCanvas(screen);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %.2f", static_cast<double>(c.x), static_cast<double>(c.y));
    return buf;
}
}  // namespace

void InputRecorder::record(int64_t frame, const InputState& s) {
    if (s.pointerHeld && !last_.pointerHeld) {
        lines_.push_back({frame, "down " + point(s.pointer)});
    } else if (s.pointerHeld && !(s.pointer == last_.pointer)) {
        lines_.push_back({frame, "move " + point(s.pointer)});
    } else if (!s.pointerHeld && last_.pointerHeld) {
        lines_.push_back({frame, "up"});
    }
    for (int k = 0; k < kKeyCount; ++k) {
        if (s.keys[k] && !last_.keys[k]) pressedAt_[k] = frame;
        // A key first seen down at frame 10 and up at frame 14 gives "10 key z 4".
        if (!s.keys[k] && last_.keys[k])
            lines_.push_back({pressedAt_[k], "key " + std::string(keyName(static_cast<Key>(k))) + " " +
                                                 std::to_string(frame - pressedAt_[k])});
    }
    last_ = s;
}

std::string InputRecorder::finish(int64_t frame, uint64_t seed) {
    // Recording an all-released state one frame later closes open holds through the normal path: a
    // key held from 10 through the last frame 12 gets 3 frames.
    InputState released;
    released.pointer = last_.pointer;
    record(frame + 1, released);
    // The sort must be stable to keep lines of the same frame in recorded order.
    std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.frame < b.frame; });
    std::string out = "# recorded session; replay with --seed " + std::to_string(seed) + " --input FILE\n";
    for (auto& l : lines_) out += std::to_string(l.frame) + " " + l.text + "\n";
    return out;
}
