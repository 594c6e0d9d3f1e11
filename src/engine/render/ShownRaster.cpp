#include "engine/render/ShownRaster.h"

#include <algorithm>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"

namespace {
bool isSvg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }

int stepped(int pixels, int maxSide) {
    constexpr int k = ShownRaster::kStep;
    return std::clamp((pixels + k - 1) / k * k, k, maxSide);
}
}  // namespace

const Sprite* ShownRaster::pick(World& world, const Sprite& sprite, int width, int height, bool stepWhileChanging,
                                int maxSide) {
    if (!isSvg(sprite.path())) return &sprite;
    const bool same = raster_ && rasterOf_ == sprite.serial();
    const bool steady = !same || (width == wantedWidth_ && height == wantedHeight_);
    wantedWidth_ = width;
    wantedHeight_ = height;
    int w, h;
    if (steady && width >= 1 && height >= 1 && width <= maxSide && height <= maxSide) {
        w = width;
        h = height;
    } else if (stepWhileChanging) {
        w = stepped(width, maxSide);
        h = stepped(height, maxSide);
    } else {
        return same ? raster_ : &sprite;
    }
    if (same && rasterWidth_ == w && rasterHeight_ == h) return raster_;
    if (w == sprite.pixelWidth() && h == sprite.pixelHeight()) {
        raster_ = &sprite;
    } else {
        SpriteRequest request = sprite.request();
        request.rasterWidth = w;
        request.rasterHeight = h;
        const Sprite* made = loadSprite(world, sprite.path(), request);
        raster_ = made ? made : &sprite;
    }
    rasterOf_ = sprite.serial();
    rasterWidth_ = w;
    rasterHeight_ = h;
    return raster_;
}
