#pragma once

#include <array>

#include "engine/core/Vec.h"

// The keys the game reads: Z confirms and advances messages, the arrows steer.
enum class Key { Z, Left, Right, Up, Down };
inline constexpr int kKeyCount = 5;

// What a backend (window or input script) reports for one frame.
struct InputState {
    bool pointerHeld = false;
    Vec2 pointer;  // screen pixels, origin bottom-left
    std::array<bool, kKeyCount> keys{};
};

// The input of the current frame, with pressed/released derived from the frame before.
class Input {
public:
    void beginFrame(const InputState& state) {
        previous_ = current_;
        current_ = state;
    }

    bool pointerHeld() const { return current_.pointerHeld; }
    bool pointerPressed() const { return current_.pointerHeld && !previous_.pointerHeld; }
    bool pointerReleased() const { return !current_.pointerHeld && previous_.pointerHeld; }
    Vec2 pointerPosition() const { return current_.pointer; }

    bool key(Key k) const { return current_.keys[index(k)]; }
    bool keyDown(Key k) const { return current_.keys[index(k)] && !previous_.keys[index(k)]; }
    bool keyUp(Key k) const { return !current_.keys[index(k)] && previous_.keys[index(k)]; }

    const InputState& state() const { return current_; }

private:
    static constexpr int index(Key k) { return static_cast<int>(k); }
    InputState current_;
    InputState previous_;
};
