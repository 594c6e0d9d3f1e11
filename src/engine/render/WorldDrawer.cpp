/*
 * Keeps one drawer for the process in a function-local static, which setWorldDrawer replaces and
 * drawWorld calls.
 */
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
    target.clear(Color{0.08f, 0.09f, 0.14f, 1.0f});
    // Calling an empty std::function would throw std::bad_function_call.
    if (installed()) installed()(world, target);
    drawScreenLayers(world, target);
}
