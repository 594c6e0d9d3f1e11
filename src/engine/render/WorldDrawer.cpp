#include "engine/render/WorldDrawer.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenLayers.h"

namespace {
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
}
