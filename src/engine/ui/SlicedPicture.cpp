/*
 * Keeps a sliced picture composed in one texture, so that a software renderer blends it in a
 * single copy instead of stretching its pieces again. A layout seen for the first time is only
 * remembered and draw returns false, which leaves the pieces to the caller; when the next call
 * brings the same layout, compose renders it and the cache is copied from then on. The layout is
 * stored relative to its bounding box, so moving the picture doesn't rebuild it.
 */
#include "engine/ui/SlicedPicture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/PictureCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"

namespace {
// Stretched pieces smaller than this are cheap enough to blend as they are.
constexpr long kMinStretchedPixels = 4096;

bool samePiece(const SlicedPicture::Piece& a, const SlicedPicture::Piece& b) {
    return SDL_RectEquals(&a.src, &b.src) && SDL_RectEquals(&a.dst, &b.dst);
}
}  // namespace

SlicedPicture::~SlicedPicture() { release(); }

// The remembered layout stays, so the next draw with the same pieces can compose at once.
void SlicedPicture::release() {
    // A target that is gone took its textures with its renderer.
    if (cache_ && target_ && RenderTarget::live(targetSerial_) == target_) SDL_DestroyTexture(cache_);
    cache_ = nullptr;
    cached_ = false;
    target_ = nullptr;
}

// Compares offsets inside the bounding box: a piece at 22 in a box at 10 equals one at 62 in a box
// at 50, both 12 in.
bool SlicedPicture::sameLayout(const Sprite& picture, const Pieces& pieces, int count, const SDL_Rect& bounds) const {
    if (count != count_ || picture.serial() != picture_ || bounds.w != bounds_.w || bounds.h != bounds_.h) return false;
    for (int i = 0; i < count; ++i) {
        Piece p = pieces[static_cast<size_t>(i)];
        p.dst.x -= bounds.x;
        p.dst.y -= bounds.y;
        if (!samePiece(p, layout_[static_cast<size_t>(i)])) return false;
    }
    return true;
}

bool SlicedPicture::draw(RenderTarget& target, const Sprite& picture, SDL_Texture* texture, const Pieces& pieces,
                         int count) {
    if (!target.isSoftware() || count <= 0) return false;
    long stretched = 0;
    SDL_Rect bounds = pieces[0].dst;
    for (int i = 0; i < count; ++i) {
        const Piece& p = pieces[static_cast<size_t>(i)];
        // Pieces copied at their own size don't count. One 200 x 20 edge stretched from 40 x 20 is
        // 4000 pixels and stays below the limit; two make 8000 and pass.
        if (p.dst.w != p.src.w || p.dst.h != p.src.h) stretched += static_cast<long>(p.dst.w) * p.dst.h;
        SDL_UnionRect(&bounds, &p.dst, &bounds);
    }
    if (stretched < kMinStretchedPixels) return false;
    if (&target != target_ || target.serial() != targetSerial_) release();
    const bool steady = sameLayout(picture, pieces, count, bounds);
    if (!steady) {
        // Remembered; composed once the same layout comes again.
        cached_ = false;
        count_ = count;
        picture_ = picture.serial();
        bounds_ = bounds;
        for (int i = 0; i < count; ++i) {
            Piece p = pieces[static_cast<size_t>(i)];
            p.dst.x -= bounds.x;
            p.dst.y -= bounds.y;
            layout_[static_cast<size_t>(i)] = p;
        }
        return false;
    }
    bounds_ = bounds;
    if (!cached_ && !compose(target, picture, texture)) return false;
    // The caller's tint sits on the piece texture and is carried over at each copy, so a change of
    // these values alone needs no new composition.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureColorMod(cache_, r, g, b);
    SDL_SetTextureAlphaMod(cache_, a);
    const SDL_Rect whole{0, 0, bounds.w, bounds.h};
    copyPicture(target, nullptr, cache_,
                PictureCopy::plain(whole, {static_cast<float>(bounds.x), static_cast<float>(bounds.y),
                                           static_cast<float>(bounds.w), static_cast<float>(bounds.h)}));
    return true;
}

bool SlicedPicture::compose(RenderTarget& target, const Sprite& picture, SDL_Texture* texture) {
    SDL_Renderer* r = target.renderer();
    int w = 0, h = 0;
    // A texture of the right size is reused. If a new one can't be created, draw returns false and
    // the caller copies the pieces.
    if (!cache_ || SDL_QueryTexture(cache_, nullptr, nullptr, &w, &h) != 0 || w != bounds_.w || h != bounds_.h) {
        release();
        cache_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bounds_.w, bounds_.h);
        if (!cache_) return false;
        SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_BLEND);
        target_ = &target;
        targetSerial_ = target.serial();
    }
    // Into the cache unblended and untinted; the tint and the blending come when
    // the whole is copied.
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(texture, &ca);
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Blending here would apply alpha twice: white at half alpha would be stored as half grey and
    // add only a quarter when the cache is laid over the frame.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_Rect clip{};
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    SDL_SetRenderTarget(r, cache_);
    SDL_RenderSetClipRect(r, nullptr);
    // Clearing to transparent removes old contents and keeps places without a piece see-through.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    for (int i = 0; i < count_; ++i) {
        const Piece& p = layout_[static_cast<size_t>(i)];
        copyPicture(target, &picture, texture,
                    PictureCopy::plain(p.src, {static_cast<float>(p.dst.x), static_cast<float>(p.dst.y),
                                               static_cast<float>(p.dst.w), static_cast<float>(p.dst.h)}));
    }
    // The target goes back first, because the clip is set on whichever target is current.
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    SDL_SetTextureColorMod(texture, cr, cg, cb);
    SDL_SetTextureAlphaMod(texture, ca);
    SDL_SetTextureBlendMode(texture, mode);
    cached_ = true;
    return true;
}
