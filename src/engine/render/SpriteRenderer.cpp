#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"

static const auto registration = ComponentType<SpriteRenderer>("SpriteRenderer")
                                     .field("sprite", &SpriteRenderer::sprite)
                                     .field("color", &SpriteRenderer::color)
                                     .field("flipX", &SpriteRenderer::flipX)
                                     .field("flipY", &SpriteRenderer::flipY)
                                     .field<int>("sortingOrder", &SpriteRenderer::sortingOrder)
                                     .field<int>("layer", &SpriteRenderer::layer);

namespace {
struct Placement {
    Rect rect;  // unrotated, in world units
    bool flipX, flipY;
};

Placement place(const SpriteRenderer& r) {
    const Sprite& s = *r.sprite;
    const GameObject& o = r.gameObject();
    const Vec3 scale = o.lossyScale();
    const Vec2 size{s.worldSize().x * std::fabs(scale.x), s.worldSize().y * std::fabs(scale.y)};
    // A negative scale mirrors like a flip; mirroring happens about the pivot.
    const bool fx = r.flipX != (scale.x < 0), fy = r.flipY != (scale.y < 0);
    // Mirroring moves the pivot to the other side of the picture, which keeps it on the object's
    // position. With pivot 0.25, width 4 and the object at x = 10, the left edge is 9 unmirrored
    // and 7 mirrored.
    const float px = fx ? 1.0f - s.pivot().x : s.pivot().x;
    const float py = fy ? 1.0f - s.pivot().y : s.pivot().y;
    const Vec3 p = o.position();
    return {{p.x - px * size.x, p.y - py * size.y, size.x, size.y}, fx, fy};
}
}  // namespace

Rect SpriteRenderer::worldRect() const {
    if (!sprite) return {};
    return place(*this).rect;
}

std::optional<Rect> SpriteRenderer::worldBounds() const {
    // An empty rectangle, not nullopt: drawCameras skips its overlap test for a renderer without
    // bounds.
    if (!sprite) return Rect{};
    const Rect r = place(*this).rect;
    if (gameObject().rotation() == 0.0f) return r;
    // Turned: any rectangle round the pivot holding the whole turn will do.
    const Vec2 p = gameObject().position().xy();
    // The farthest corner sets the radius, so the square holds at every angle. A 3 by 4 rectangle
    // with its pivot on a corner gives reach 5 and a square of side 10.
    const float reach = std::max({std::hypot(r.x - p.x, r.y - p.y), std::hypot(r.x + r.width - p.x, r.y - p.y),
                                  std::hypot(r.x - p.x, r.y + r.height - p.y),
                                  std::hypot(r.x + r.width - p.x, r.y + r.height - p.y)});
    return Rect{p.x - reach, p.y - reach, 2 * reach, 2 * reach};
}

void SpriteRenderer::draw(const CameraView& view, RenderTarget& target) {
    if (!sprite) return;
    const Placement pl = place(*this);
    // SVG pictures drawn at the size shown, so the frame copies them one to one (a
    // very close view scales the picture rather than rasterise a huge one).
    constexpr int kMaxShownSide = 2048;
    const Sprite* shown = sprite;
    if (World* w = gameObject().world())
        shown = raster_.pick(*w, *sprite, static_cast<int>(std::lround(pl.rect.width * view.pixelsPerUnit)),
                             static_cast<int>(std::lround(pl.rect.height * view.pixelsPerUnit)), false, kMaxShownSide);
    drawSprite(target, view, *shown,
               {pl.rect, color, pl.flipX, pl.flipY, gameObject().rotation(), gameObject().position().xy()});
}
