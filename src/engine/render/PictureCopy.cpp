#include "engine/render/PictureCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"

namespace {

PictureCopyObserver& observer() {
    static PictureCopyObserver o;
    return o;
}

void handOver(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, double angle,
              const SDL_FPoint* centre, SDL_RendererFlip flip, bool turning) {
    if (observer()) observer()(src, dst, false);
    // An unscaled turning copy at 0 degrees gives the plain copy's pixels, without its temporaries.
    const bool scaled = static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h;
    if (angle == 0.0 && flip == SDL_FLIP_NONE && (!turning || !scaled))
        SDL_RenderCopyF(r, t, &src, &dst);
    else
        SDL_RenderCopyExF(r, t, &src, &dst, angle, centre, flip);
}

// The part of the target drawing can reach: the clip rectangle, else all of it.
SDL_Rect reachable(SDL_Renderer* r, int width, int height) {
    SDL_Rect area{0, 0, width, height};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return {0, 0, 0, 0};
    }
    return area;
}

// The renderer's nearest-pixel scaling, reproduced for the visible part only: a
// destination pixel `i` of `out` pixels takes source pixel ((inc / 2 + i * inc) >> 16)
// with inc = (in << 16) / out, so the cut picture matches the whole one exactly.
int nearestSource(int i, int in, int out, bool mirrored) {
    const uint64_t inc = (static_cast<uint64_t>(in) << 16) / static_cast<uint64_t>(out);
    const uint64_t local = static_cast<uint64_t>(mirrored ? out - 1 - i : i);
    return static_cast<int>(std::min<uint64_t>((inc / 2 + local * inc) >> 16, static_cast<uint64_t>(in - 1)));
}

void copyModulation(SDL_Texture* from, SDL_Texture* to) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(from, &r, &g, &b);
    SDL_GetTextureAlphaMod(from, &a);
    SDL_GetTextureBlendMode(from, &blend);
    SDL_SetTextureColorMod(to, r, g, b);
    SDL_SetTextureAlphaMod(to, a);
    SDL_SetTextureBlendMode(to, blend);
}

// Unturned and scaled by nearest pixels: the visible pixels are made here and
// copied one to one.
bool copyNearestPart(RenderTarget& target, const Sprite* picture, SDL_Texture* texture, const SDL_Rect& src,
                     const SDL_Rect& dst, const SDL_Rect& seen, SDL_RendererFlip flip) {
    // The picture's own pixels, or (handed over) its software texture's.
    const void* from = nullptr;
    int fromPitch = 0;
    bool fromTexture = false;
    if (const SDL_Surface* s = picture ? picture->heldPixels() : nullptr) {
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return false;
        from = s->pixels;
        fromPitch = s->pitch;
    } else {
        Uint32 format = 0;
        int access = 0;
        if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
            format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
            return false;
        void* locked = nullptr;
        if (SDL_LockTexture(texture, nullptr, &locked, &fromPitch) != 0) return false;
        from = locked;
        fromTexture = true;
    }
    SDL_Texture* scratch = target.scratchTexture(seen.w, seen.h);
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect part{0, 0, seen.w, seen.h};
    if (!scratch || SDL_LockTexture(scratch, &part, &pixels, &pitch) != 0) {
        if (fromTexture) SDL_UnlockTexture(texture);
        return false;
    }
    std::vector<int> columns(static_cast<size_t>(seen.w));
    for (int i = 0; i < seen.w; ++i)
        columns[static_cast<size_t>(i)] =
            src.x + nearestSource(seen.x - dst.x + i, src.w, dst.w, flip & SDL_FLIP_HORIZONTAL);
    for (int j = 0; j < seen.h; ++j) {
        const int row = src.y + nearestSource(seen.y - dst.y + j, src.h, dst.h, flip & SDL_FLIP_VERTICAL);
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from) + row * fromPitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + j * pitch);
        for (int i = 0; i < seen.w; ++i) out[i] = in[columns[static_cast<size_t>(i)]];
    }
    SDL_UnlockTexture(scratch);
    if (fromTexture) SDL_UnlockTexture(texture);
    copyModulation(texture, scratch);
    const SDL_FRect to{static_cast<float>(seen.x), static_cast<float>(seen.y), static_cast<float>(seen.w),
                       static_cast<float>(seen.h)};
    if (observer()) observer()(part, to, true);
    SDL_RenderCopy(target.renderer(), scratch, &part, &seen);
    return true;
}

// Turned or smoothly scaled: hand over only the source pixels that can land in
// `seen` (plus one for the filter's reach), with the destination cut to match.
void copyVisibleSource(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                       const SDL_Rect& seen, const PictureCopy& c) {
    const double cx = c.centre ? c.centre->x : dst.w / 2.0, cy = c.centre ? c.centre->y : dst.h / 2.0;
    const double rad = c.angle * 3.14159265358979323846 / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    // The seen corners in the picture's own unturned frame (pixels from dst's corner).
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int k = 0; k < 4; ++k) {
        const double px = (k & 1 ? seen.x + seen.w : seen.x) - dst.x - cx;
        const double py = (k & 2 ? seen.y + seen.h : seen.y) - dst.y - cy;
        const double ux = cs * px + sn * py + cx, uy = -sn * px + cs * py + cy;
        x0 = std::min(x0, ux), x1 = std::max(x1, ux), y0 = std::min(y0, uy), y1 = std::max(y1, uy);
    }
    x0 = std::max(x0, 0.0), y0 = std::max(y0, 0.0);
    x1 = std::min(x1, static_cast<double>(dst.w)), y1 = std::min(y1, static_cast<double>(dst.h));
    if (x1 <= x0 || y1 <= y0) return;
    const double kx = src.w / static_cast<double>(dst.w), ky = src.h / static_cast<double>(dst.h);
    const bool mx = c.flip & SDL_FLIP_HORIZONTAL, my = c.flip & SDL_FLIP_VERTICAL;
    // Mirrored pictures read their source from the other end.
    const double sx0 = (mx ? dst.w - x1 : x0) * kx, sx1 = (mx ? dst.w - x0 : x1) * kx;
    const double sy0 = (my ? dst.h - y1 : y0) * ky, sy1 = (my ? dst.h - y0 : y1) * ky;
    const int u0 = std::max(0, static_cast<int>(std::floor(sx0)) - 1);
    const int u1 = std::min(src.w, static_cast<int>(std::ceil(sx1)) + 1);
    const int v0 = std::max(0, static_cast<int>(std::floor(sy0)) - 1);
    const int v1 = std::min(src.h, static_cast<int>(std::ceil(sy1)) + 1);
    if (u1 <= u0 || v1 <= v0) return;
    const SDL_Rect part{src.x + u0, src.y + v0, u1 - u0, v1 - v0};
    // Back to the destination: the local span the kept source covers.
    const double lx0 = mx ? dst.w - u1 / kx : u0 / kx, ly0 = my ? dst.h - v1 / ky : v0 / ky;
    const SDL_FRect to{static_cast<float>(dst.x + lx0), static_cast<float>(dst.y + ly0),
                       static_cast<float>(part.w / kx), static_cast<float>(part.h / ky)};
    const SDL_FPoint centre{static_cast<float>(cx - lx0), static_cast<float>(cy - ly0)};
    handOver(r, texture, part, to, c.angle, &centre, c.flip, true);
}

}  // namespace

void setPictureCopyObserver(PictureCopyObserver o) { observer() = std::move(o); }

void copyPicture(RenderTarget& target, const Sprite* picture, SDL_Texture* texture, const PictureCopy& c) {
    if (!texture) return;
    SDL_Renderer* r = target.renderer();
    // The renderer first cuts the source to the picture.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src;
    const SDL_Rect whole{0, 0, tw, th};
    if (!SDL_IntersectRect(&c.src, &whole, &src)) return;
    const SDL_FPoint* centre = c.centre ? &*c.centre : nullptr;
    // ... and places the destination on whole pixels, cut toward zero.
    const SDL_Rect dst{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                       static_cast<int>(c.dst.h)};
    const bool scaled = dst.w != src.w || dst.h != src.h;
    // What is drawn into now: the frame, or a picture drawn ahead (tile chunks).
    int outW = target.width(), outH = target.height();
    SDL_GetRendererOutputSize(r, &outW, &outH);
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= outW && dst.y + dst.h <= outH;
    // Only the software renderer makes whole-size temporaries; one to one copies and
    // copies inside the frame never make one larger than the frame.
    if (!target.isSoftware() || inside || !scaled) {
        handOver(r, texture, src, c.dst, c.angle, centre, c.flip, c.turningCopy);
        return;
    }
    if (dst.w <= 0 || dst.h <= 0) return;
    const SDL_Rect area = reachable(r, outW, outH);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &mode);
    if (c.angle == 0.0 && mode == SDL_ScaleModeNearest) {
        SDL_Rect seen;
        if (!SDL_IntersectRect(&dst, &area, &seen)) return;
        if (copyNearestPart(target, picture, texture, src, dst, seen, c.flip)) return;
    }
    if (area.w <= 0 || area.h <= 0) return;
    const SDL_FRect whole_dst{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                              static_cast<float>(dst.h)};
    copyVisibleSource(r, texture, src, whole_dst, area, c);
}
