/*
 * Draws the world once per camera, each clipped to its own viewport. The renderers are ordered
 * once a frame, then filtered for each camera by layer and by whether their bounds meet what it
 * sees. drawWorld reaches this through the drawer that installWorldRenderer sets.
 */
#include "engine/render/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawer.h"

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Rounds edges, not sizes, so viewports sharing an edge meet exactly: x 10.4 with width 20.3 spans
// 10 to 31, and a neighbour at 30.7 starts at 31.
SDL_Rect snapped(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void drawCameras(World& world, RenderTarget& target) {
    const std::vector<Camera*> cameras = Camera::allCameras(world);
    if (cameras.empty()) {
        target.clear(worldBackdrop());
        return;
    }
    SDL_Renderer* sdl = target.renderer();
    // Outside the viewports the frame is black; a first camera that clears the whole
    // frame paints every pixel anyway (one full-screen fill a frame instead of two).
    const CameraView first = cameras.front()->view(target.width(), target.height());
    const SDL_Rect firstClip = snapped(first.pixels);
    // The scale counts too, since the loop below skips a camera without one and it would paint
    // nothing.
    const bool covered = cameras.front()->clearViewport && first.pixelsPerUnit > 0 && firstClip.x <= 0 && firstClip.y <= 0 &&
                         firstClip.x + firstClip.w >= target.width() && firstClip.y + firstClip.h >= target.height();
    if (!covered) target.clear(Color::black());
    // One order for all cameras: it does not depend on where a camera looks.
    const std::vector<Renderer*> order = Renderer::inDrawingOrder(world);
    for (Camera* camera : cameras) {
        const CameraView view = camera->view(target.width(), target.height());
        const SDL_Rect clip = snapped(view.pixels);
        if (clip.w <= 0 || clip.h <= 0 || !(view.pixelsPerUnit > 0)) continue;
        SDL_RenderSetClipRect(sdl, &clip);
        if (camera->clearViewport) {
            const Color& bg = camera->backgroundColor;
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl, channel(bg.r), channel(bg.g), channel(bg.b), 255);
            SDL_RenderFillRect(sdl, &clip);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        }
        const Rect seen = view.worldRect();
        for (Renderer* r : order) {
            // The range test comes before the shift, which is undefined for a negative count or
            // one past 31.
            if (r->layer < 0 || r->layer > 31 || !(view.layerMask & (1u << r->layer))) continue;
            // A renderer that reports no bounds is not culled.
            if (auto bounds = r->worldBounds(); bounds && !overlaps(*bounds, seen)) continue;
            r->draw(view, target);
        }
        // Lifts the clip, or the screen layers drawn afterwards would be cut to the last viewport.
        SDL_RenderSetClipRect(sdl, nullptr);
    }
}

void installWorldRenderer() { setWorldDrawer(drawCameras); }
