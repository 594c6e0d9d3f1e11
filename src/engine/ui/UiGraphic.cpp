/*
 * Computes the upright rectangle that encloses a graphic, first in screen pixels from its
 * transformed corners, then in canvas units from two opposite corners of that result.
 */
#include "engine/ui/UiGraphic.h"

#include <algorithm>

#include "engine/input/InputScriptPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

std::optional<Rect> UiGraphic::screenRect() const {
    const GameObject& self = gameObject();
    const Canvas* canvas = rootCanvasOf(self);
    const Rect r = localRectOf(self);
    if (!canvas || r.width <= 0.0f || r.height <= 0.0f) return std::nullopt;
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const Vec3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    // The bounds start inverted so that the first corner replaces both. Each corner is tested
    // because rotation or mirroring can make a different one the extreme.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& c : corners) {
        const Vec2 s = canvas->worldToScreen(self.localToWorld(c));
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Rect> UiGraphic::canvasHitRect() const {
    const auto r = screenRect();
    if (!r) return std::nullopt;
    const Vec2 lo = screenToCanvas({r->x, r->y});
    const Vec2 hi = screenToCanvas({r->x + r->width, r->y + r->height});
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
