/*
 * Decides, for a sprite shown at a given size, whether to draw the sprite itself, the raster used
 * last or a new one of fitting size. The choice compares the size asked for now with the one from
 * the previous pick, so pick should run once per frame for each shown picture. Peek makes the same
 * choice without recording it and therefore has to come before that frame's pick.
 */
#include "engine/render/ShownRaster.h"

#include <algorithm>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"

namespace {
bool isSvg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }

// Rounds up to the next multiple of kStep: 13 gives 16, 16 stays 16 and 0 gives 8. The clamp needs
// maxSide to be at least kStep.
int stepped(int pixels, int maxSide) {
    constexpr int k = ShownRaster::kStep;
    return std::clamp((pixels + k - 1) / k * k, k, maxSide);
}
}  // namespace

// With stepping on, a first showing at 100 x 40 asks for exactly that. A change to 101 x 40 is not
// steady and asks for 104 x 40; if 101 x 40 is asked for again, the exact raster follows. A width
// of 0 in the result means "scale this picture and record no raster".
ShownRaster::Choice ShownRaster::choose(const Sprite& sprite, int width, int height, bool stepWhileChanging,
                                       int maxSide) const {
    if (!isSvg(sprite.path())) return {&sprite, 0, 0};
    const bool same = raster_ && rasterOf_ == sprite.serial();
    const bool steady = !same || (width == wantedWidth_ && height == wantedHeight_);
    int w, h;
    if (steady && width >= 1 && height >= 1 && width <= maxSide && height <= maxSide) {
        w = width;
        h = height;
    } else if (stepWhileChanging) {
        w = stepped(width, maxSide);
        h = stepped(height, maxSide);
    } else {
        return {same ? raster_ : &sprite, 0, 0};
    }
    if (same && rasterWidth_ == w && rasterHeight_ == h) return {raster_, w, h};
    if (w == sprite.pixelWidth() && h == sprite.pixelHeight()) return {&sprite, w, h};
    return {nullptr, w, h};
}

const Sprite* ShownRaster::make(World& world, const Sprite& sprite, int w, int h) {
    SpriteRequest request = sprite.request();
    request.rasterWidth = w;
    request.rasterHeight = h;
    const Sprite* made = loadSprite(world, sprite.path(), request);
    // If the sized raster cannot be loaded, the original is scaled instead.
    return made ? made : &sprite;
}

const Sprite* ShownRaster::peek(World& world, const Sprite& sprite, int width, int height, bool stepWhileChanging,
                                int maxSide) const {
    const Choice c = choose(sprite, width, height, stepWhileChanging, maxSide);
    return c.picture ? c.picture : make(world, sprite, c.w, c.h);
}

const Sprite* ShownRaster::pick(World& world, const Sprite& sprite, int width, int height, bool stepWhileChanging,
                                int maxSide) {
    const Choice c = choose(sprite, width, height, stepWhileChanging, maxSide);
    // Recorded even when the picture is only scaled, and only after choose has compared the old
    // values; otherwise a size that settles would never be seen as steady.
    wantedWidth_ = width;
    wantedHeight_ = height;
    if (c.w == 0) return c.picture;  // not an SVG, or scaled as it is
    const Sprite* chosen = c.picture ? c.picture : make(world, sprite, c.w, c.h);
    // A fallback to the original is recorded under the wanted size too, so a failed load is not
    // repeated while that size holds.
    raster_ = chosen;
    rasterOf_ = sprite.serial();
    rasterWidth_ = c.w;
    rasterHeight_ = c.h;
    return chosen;
}
