/*
 * Frame-stepped movements for the opening's figures. The moves and the shake add to the current
 * position, so they can run together on one object; a null object ends them at once, without the
 * delay.
 */
#include "title/TitlePresentation.h"

#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"

Routine relativeMove(GameObject* obj, Vec3 offset, int frameCount, int delay) {
    if (!obj) co_return;
    co_await absoluteMove(obj, obj->localPosition() + offset, frameCount, delay);
}

Routine absoluteMove(GameObject* obj, Vec3 target, int frameCount, int delay) {
    if (!obj || frameCount <= 0) co_return;
    // Fixed before the delay: -270 over 200 frames gives -1.35 a frame.
    const Vec3 step = (target - obj->localPosition()) * (1.0f / static_cast<float>(frameCount));
    co_await frames(delay);
    for (int k = 0; k < frameCount; ++k) {
        obj->setLocalPosition(obj->localPosition() + step);
        co_await nextFrame();
    }
}

Routine shake(GameObject* obj, int axis, float speed, int frameCount, float scale, int delay) {
    if (!obj) co_return;
    co_await frames(delay);
    for (int i = 0; i < frameCount; ++i) {
        // The offsets add up: speed 500 and scale 20 give +20, 0, -20, 0, so the object is back in
        // place every four frames.
        const float offset = std::cos(speed * static_cast<float>(i) * std::numbers::pi_v<float> / 1000.0f) * scale;
        Vec3 p = obj->localPosition();
        (axis == 0 ? p.x : p.y) += offset;
        obj->setLocalPosition(p);
        co_await nextFrame();
    }
}
