#include "engine/render/WorldDrawer.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"

namespace {
constexpr uint64_t kIdleSweep = 30;    // frames between looks
constexpr uint64_t kIdleFrames = 120;  // undrawn this long, a picture's pixels go
constexpr size_t kIdleMinBytes = 64 * 1024;  // small ones (tiles, icons) are not worth making again

WorldDrawer& installed() {
    static WorldDrawer drawer;
    return drawer;
}
}  // namespace

void setWorldDrawer(WorldDrawer drawer) { installed() = std::move(drawer); }

void drawWorld(World& world, RenderTarget& target) {
    target.bind();
    if (installed())
        installed()(world, target);
    else
        target.clear(worldBackdrop());
    drawScreenLayers(world, target);
    // Pictures of screens left behind (the title, the opening) and of sizes no
    // longer shown are let go after a while; they come back rasterised if shown again.
    Sprite::tick();
    if (Sprite::clock() % kIdleSweep == 0) SpriteCache::shared().releaseIdle(kIdleFrames, kIdleMinBytes);
}
