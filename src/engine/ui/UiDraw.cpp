/*
 * Turns the layout rectangles of canvas objects into target pixels and fills them through SDL.
 * Coordinates pass through toPixels, which takes a world point to the screen by way of the canvas,
 * then scales and flips it into the target. quadOf and the two pixels-per-unit methods transform
 * points with it and keep the differences, so rotation, scale and mirroring carry over without
 * separate bookkeeping. fillQuad then draws such a quad, in one of two ways depending on its
 * rotation.
 */
#include "engine/ui/UiDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
// Clamping before rounding keeps the result in 0 to 255, so the cast cannot wrap; 0.5 gives 127.5,
// which rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

float ScreenQuad::angleDegrees() const { return std::atan2(halfX.y, halfX.x) * 180.0f / 3.14159265f; }

// In target pixels y grows downwards, so an unmirrored quad has its y side
// pointing up (negative) when its x side points right: a negative cross product.
bool ScreenQuad::mirrored() const { return halfX.x * halfY.y - halfX.y * halfY.x > 0.0f; }

// The absolute parts of both half vectors add up per axis: halfX (3, 4) with halfY (4, -3) gives
// ex = 7 and ey = 7, a box of 14 by 14.
Rect ScreenQuad::bounds() const {
    const float ex = std::abs(halfX.x) + std::abs(halfY.x);
    const float ey = std::abs(halfX.y) + std::abs(halfY.y);
    return {centre.x - ex, centre.y - ey, 2 * ex, 2 * ey};
}

Vec2 UiDraw::toPixels(Vec3 world) const {
    const Vec2 s = canvas_.worldToScreen(world);
    const float sx = static_cast<float>(target_.width()) / static_cast<float>(Screen::width());
    const float sy = static_cast<float>(target_.height()) / static_cast<float>(Screen::height());
    // Screen y grows upwards and target y downwards: with both 720 high, s.y = 700 becomes 20.
    return {s.x * sx, static_cast<float>(target_.height()) - s.y * sy};
}

ScreenQuad UiDraw::quadOf(const GameObject& object) const {
    const Rect r = localRectOf(object);
    const Vec2 mid = r.center();
    const Vec2 c = toPixels(object.localToWorld({mid.x, mid.y, 0}));
    // Midpoints of the right and upper sides; subtracting the centre leaves the half vectors.
    const Vec2 x = toPixels(object.localToWorld({mid.x + r.width * 0.5f, mid.y, 0}));
    const Vec2 y = toPixels(object.localToWorld({mid.x, mid.y + r.height * 0.5f, 0}));
    return {c, x - c, y - c};
}

Vec2 UiDraw::pixelsPerCanvasUnit() const {
    const GameObject& root = canvas_.gameObject();
    const Vec2 o = toPixels(root.localToWorld({0, 0, 0}));
    const Vec2 x = toPixels(root.localToWorld({1, 0, 0}));
    const Vec2 y = toPixels(root.localToWorld({0, 1, 0}));
    return {(x - o).length(), (y - o).length()};
}

float UiDraw::pixelsPerLocalUnit(const GameObject& object) const {
    // Subtracting the transformed origin removes the object's position, leaving the length of its
    // y unit.
    return (toPixels(object.localToWorld({0, 1, 0})) - toPixels(object.localToWorld({0, 0, 0}))).length();
}

void UiDraw::fillQuad(const ScreenQuad& q, Color color) const {
    if (color.a <= 0.0f) return;
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    // An exact test: any tilt, and a quarter turn too, takes the triangle path below. bounds()
    // gives positive sizes even for a mirrored quad.
    if (q.halfX.y == 0.0f && q.halfY.x == 0.0f) {
        const Rect b = q.bounds();
        const SDL_FRect r{b.x, b.y, b.width, b.height};
        SDL_SetRenderDrawBlendMode(target_.renderer(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target_.renderer(), c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(target_.renderer(), &r);
        return;
    }
    const Vec2 corners[4] = {q.centre - q.halfX + q.halfY, q.centre + q.halfX + q.halfY,
                             q.centre + q.halfX - q.halfY, q.centre - q.halfX - q.halfY};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, c, SDL_FPoint{0, 0}};
    // The corners run round the outline, so both triangles share the diagonal 0-2 and cover the
    // quad once.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(target_.renderer(), nullptr, v, 4, order, 6);
}
