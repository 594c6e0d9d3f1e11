#include "engine/render/WorldDrawer.h"

#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"

namespace {
constexpr uint64_t kIdleSweep = 30;          // frames between looks
constexpr uint64_t kIdleFrames = 120;        // undrawn this long, a picture's pixels go
constexpr size_t kIdleMinBytes = Sprite::kBigPictureBytes;  // small ones (tiles, icons) are not worth making again

WorldDrawer& installed() {
    static WorldDrawer drawer;
    return drawer;
}
}  // namespace

void setWorldDrawer(WorldDrawer drawer) { installed() = std::move(drawer); }

void drawWorld(World& world, RenderTarget& target) {
    // A scene was unloaded since the last drawn frame: the big pictures of the
    // screens it showed go before the next screen rasterises its own, so the two
    // never sit in memory together (the opening's pictures and Village1's, the
    // field's and a battle's). Pictures still shown come back rasterised this frame.
    static uint64_t unloadsSeen = 0;
    if (const uint64_t unloads = world.scenes().unloads(); unloads != unloadsSeen) {
        unloadsSeen = unloads;
        SpriteCache::shared().releaseIdle(1, kIdleMinBytes);
    }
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
