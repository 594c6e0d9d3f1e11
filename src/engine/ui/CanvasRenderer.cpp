/*
 * Turns the world's object trees into one ordered list of canvases and screen fades, then draws
 * that list onto the render target. A canvas is walked twice: the first walk gathers the pictures
 * its graphics will need, so they can be rasterised together, and the second draws them. During
 * the pass the shared text cache reports dropped strings to this target, which then releases their
 * textures.
 */
#include "engine/ui/CanvasRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenLayers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiGraphic.h"

namespace {

constexpr int kUiLayerOrder = 100;
constexpr int kMaxDepth = 64;

// One thing to draw: either canvas or fade is set, and the other stays null.
struct Entry {
    int order;
    Canvas* canvas = nullptr;
    ScreenFade* fade = nullptr;
};

// Walks depth first and stops at an inactive object together with its subtree. Once an enabled
// canvas is met, underCanvas keeps nested canvases out of the list, as drawTree reaches their
// graphics from the outer one. A disabled canvas doesn't set it, so a canvas below can still
// become a root. Fades are listed even under a canvas.
void collect(GameObject& o, bool underCanvas, int depth, std::vector<Entry>& out) {
    if (!o.activeSelf() || depth > kMaxDepth) return;
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* fade = dynamic_cast<ScreenFade*>(c.get())) out.push_back({fade->sortingOrder, nullptr, fade});
        if (!underCanvas)
            if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
                out.push_back({canvas->sortingOrder, canvas, nullptr});
                underCanvas = true;
            }
    }
    for (auto& child : o.children()) collect(*child, underCanvas, depth + 1, out);
}

void prepareTree(GameObject& o, const UiDraw& draw, int depth, std::vector<const Sprite*>& pictures) {
    if (!o.activeSelf() || depth > kMaxDepth) return;
    for (auto& c : o.components())
        if (c->enabled())
            if (auto* g = dynamic_cast<UiGraphic*>(c.get())) g->prepareUi(draw, pictures);
    for (auto& child : o.children()) prepareTree(*child, draw, depth + 1, pictures);
}

void drawTree(GameObject& o, const UiDraw& draw, int depth) {
    if (!o.activeSelf() || depth > kMaxDepth) return;
    for (auto& c : o.components())
        if (c->enabled())
            if (auto* g = dynamic_cast<UiGraphic*>(c.get())) g->drawUi(draw);
    for (auto& child : o.children()) drawTree(*child, draw, depth + 1);
}

void drawCanvas(Canvas& canvas, RenderTarget& target) {
    SDL_Renderer* r = target.renderer();
    bool clipped = false;
    if (canvas.camera) {
        const Camera* cam = canvas.camera->getComponent<Camera>();
        if (!cam || !cam->isActiveAndEnabled()) return;
        // A camera's canvas stays inside that camera's viewport (the bars stay black).
        const Rect px = cam->pixelRect();
        // Converts screen pixels to target pixels, and a bottom-left origin to SDL's top-left one:
        // at scale 1 on a target 1000 high, a viewport with y 50 and height 800 starts at 1000 -
        // 850 = 150.
        const float sx = static_cast<float>(target.width()) / static_cast<float>(Screen::width());
        const float sy = static_cast<float>(target.height()) / static_cast<float>(Screen::height());
        const SDL_Rect clip{static_cast<int>(px.x * sx), static_cast<int>(target.height() - (px.y + px.height) * sy),
                            static_cast<int>(px.width * sx + 0.5f), static_cast<int>(px.height * sy + 0.5f)};
        SDL_RenderSetClipRect(r, &clip);
        clipped = true;
    }
    canvas.refreshPlacement();
    const UiDraw draw(target, canvas);
    std::vector<const Sprite*> pictures;
    prepareTree(canvas.gameObject(), draw, 0, pictures);
    Sprite::rasteriseTogether(std::move(pictures));
    drawTree(canvas.gameObject(), draw, 0);
    if (clipped) SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace

void drawCanvases(World& world, RenderTarget& target) {
    TextCache& texts = TextCache::shared();
    texts.newFrame();
    // Strings dropped from the cache while drawing take their textures with them.
    texts.setDropListener([&target](const Sprite& s) { target.releaseTexture(s); });
    std::vector<Entry> entries;
    for (Scene* scene : world.scenes().loadedScenes())
        for (GameObject* root : scene->rootObjects()) collect(*root, false, 0, entries);
    // Stability keeps equal orders as collected: 5, 0, 5 becomes 0, then the first 5, then the
    // second.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : entries) {
        if (e.canvas) drawCanvas(*e.canvas, target);
        if (e.fade) e.fade->drawFade(target);
    }
    // The listener holds target by reference, so it mustn't outlive this call.
    texts.setDropListener(nullptr);
}

void installUiCanvas() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    addScreenLayer(kUiLayerOrder, [](World& world, RenderTarget& target) { drawCanvases(world, target); });
}
