/*
 * Turns a button's centre, accumulated scale and size into a rectangle that starts half a size
 * before the centre. The canvas-local path climbs the parents by recursion and leaves the canvas's
 * own scale out; the screen-pixel path takes world position and lossy scale directly.
 */
#include "ui/ButtonRect.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

Rect ReRectPosition(const GameObject& obj, const GameObject& canv) {
    const GameObject* parent = obj.parent();
    const Vec3 local = obj.localPosition();
    if (!parent || parent == &canv) return {local.x, local.y, 1.0f, 1.0f};
    const Rect r = ReRectPosition(*parent, canv);
    const float sx = parent->localScale().x * r.width;
    const float sy = parent->localScale().y * r.height;
    // A parent at x 100 with scale 2 directly under the canvas puts a child at local x 10 at 100 +
    // 2 × 10 = 120.
    return {r.x + sx * local.x, r.y + sy * local.y, sx, sy};
}

Vec2 ReRectScale(const GameObject& obj, const GameObject& canv) {
    if (&obj == &canv) return {1.0f, 1.0f};
    const Vec2 up = obj.parent() ? ReRectScale(*obj.parent(), canv) : Vec2{1.0f, 1.0f};
    return {up.x * obj.localScale().x, up.y * obj.localScale().y};
}

Rect canvasLocalButtonRect(const GameObject& obj, const GameObject& canv) {
    const Rect p = ReRectPosition(obj, canv);
    const Vec2 s = ReRectScale(obj, canv);
    const Vec2 size = rectSizeOf(obj);
    return {p.x - s.x * size.x / 2.0f, p.y - s.y * size.y / 2.0f, s.x * size.x, s.y * size.y};
}

Rect screenPixelButtonRect(const GameObject& obj) {
    const Vec3 at = obj.position();
    const Vec3 scale = obj.lossyScale();
    const Vec2 size = rectSizeOf(obj);
    return {at.x - size.x * scale.x / 2.0f, at.y - size.y * scale.y / 2.0f, size.x * scale.x, size.y * scale.y};
}
