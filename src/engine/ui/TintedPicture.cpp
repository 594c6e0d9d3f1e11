/*
 * Multiplies a picture's pixels by a tint and keeps the result for as long as picture, tint and
 * render target stay the same. pick() answers with the original, the kept copy, or nullptr when
 * the renderer should tint. The copy stays owned here, so a returned pointer to it lasts only
 * until it is replaced or released.
 */
#include "engine/ui/TintedPicture.h"

#include <SDL.h>

#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"

namespace {
bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

TintedPicture::TintedPicture() = default;
TintedPicture::TintedPicture(const TintedPicture&) {}
TintedPicture::~TintedPicture() { release(); }

void TintedPicture::release() {
    // The serial must still lead to the same address, or target_ may point to a target that is
    // gone.
    if (tinted_ && target_ && RenderTarget::live(targetSerial_) == target_) target_->releaseTexture(*tinted_);
    tinted_.reset();
    target_ = nullptr;
}

const Sprite* TintedPicture::pick(RenderTarget& target, const Sprite& picture, SDL_Color tint) {
    // The first request counts as steady; later a new tint must come twice running.
    const bool steady = !asked_ || same(tint, last_);
    asked_ = true;
    last_ = tint;
    if (same(tint, {255, 255, 255, 255}) || !target.isSoftware()) return &picture;
    if (tinted_ && of_ == picture.serial() && same(colour_, tint) && target_ == &target &&
        targetSerial_ == target.serial())
        return tinted_.get();
    if (!steady) return nullptr;
    const SDL_Surface* from = picture.surface();
    if (!from || from->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(from)) return nullptr;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!to) return nullptr;
    for (int y = 0; y < from->h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
        for (int x = 0; x < from->w; ++x) {
            const Uint32 p = in[x];
            // Integer division rounds down: 200 tinted by 128 gives 100.
            const Uint32 a = ((p >> 24) & 0xff) * tint.a / 255, r = ((p >> 16) & 0xff) * tint.r / 255;
            const Uint32 g = ((p >> 8) & 0xff) * tint.g / 255, b = (p & 0xff) * tint.b / 255;
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Comes before the new values are stored, since it clears target_; a failure above leaves the
    // old copy intact.
    release();
    tinted_ = std::make_unique<Sprite>(picture.path(), to, picture.nativeSize(), picture.request());
    of_ = picture.serial();
    colour_ = tint;
    target_ = &target;
    targetSerial_ = target.serial();
    return tinted_.get();
}
