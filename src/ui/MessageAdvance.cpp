/*
 * Runs three polling loops in turn, reading through a reference to the input that must outlive the
 * routine.
 */
#include "ui/MessageAdvance.h"

#include "engine/input/Input.h"
#include "engine/routine/Awaitables.h"

Routine waitMessageAdvance(const Input& input) {
    auto pressing = [&input] { return input.keyDown(Key::Z) || input.pointerHeld(); };
    while (pressing()) co_await nextFrame();
    while (!pressing()) co_await nextFrame();
    while (pressing()) co_await nextFrame();
}
