/*
 * Maps a sprite's world rectangle to target pixels through the camera view and copies its texture
 * there. Tint and alpha are set on the texture just before the copy, so each draw replaces what an
 * earlier one left.
 */
#include "engine/render/SpriteDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PictureCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void drawSprite(RenderTarget& target, const CameraView& view, const Sprite& sprite, const SpriteDrawing& how) {
    if (how.color.a <= 0.0f) return;
    SDL_Texture* texture = target.textureOf(sprite);
    if (!texture) return;
    // World y points up and pixel y down, so the corner at y + height becomes the top left.
    const Vec2 topLeft = view.toPixels({how.world.x, how.world.y + how.world.height});
    SDL_FRect dst{topLeft.x, topLeft.y, how.world.width * view.pixelsPerUnit, how.world.height * view.pixelsPerUnit};
    // A 63.6 x 32.2 destination rounds to a 64 x 32 raster and is copied unscaled.
    if (std::lround(dst.w) == sprite.pixelWidth() && std::lround(dst.h) == sprite.pixelHeight()) {
        // Rasterised at the size shown: on whole pixels, copied one to one.
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(sprite.pixelWidth()),
               static_cast<float>(sprite.pixelHeight())};
    }
    SDL_SetTextureColorMod(texture, channel(how.color.r), channel(how.color.g), channel(how.color.b));
    SDL_SetTextureAlphaMod(texture, channel(how.color.a));
    PictureCopy copy;
    copy.src = {0, 0, sprite.pixelWidth(), sprite.pixelHeight()};
    copy.dst = dst;
    copy.flip = static_cast<SDL_RendererFlip>((how.flipX ? SDL_FLIP_HORIZONTAL : 0) | (how.flipY ? SDL_FLIP_VERTICAL : 0));
    if (how.rotation != 0.0f) {
        const Vec2 pivot = view.toPixels(how.pivot);
        // World turns are counter-clockwise with y up; the renderer turns clockwise with y down.
        copy.angle = -how.rotation;
        // The centre counts from the corner of dst, so it is taken after dst was rounded.
        copy.centre = SDL_FPoint{pivot.x - dst.x, pivot.y - dst.y};
    }
    copyPicture(target, &sprite, texture, copy);
}
