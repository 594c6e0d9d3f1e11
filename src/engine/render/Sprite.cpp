/*
 * Ties a picture's pixels to an identity: the constructor takes over the surface and draws a
 * serial from a process-wide atomic counter, and the destructor frees the surface.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <atomic>

namespace {
uint64_t nextSerial() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Sprite::Sprite(std::string path, SDL_Surface* pixels, Vec2 nativeSize, const SpriteRequest& request)
    : path_(std::move(path)), pixels_(pixels), nativeSize_(nativeSize), request_(request), serial_(nextSerial()) {}

Sprite::~Sprite() { SDL_FreeSurface(pixels_); }

int Sprite::pixelWidth() const { return pixels_ ? pixels_->w : 0; }
int Sprite::pixelHeight() const { return pixels_ ? pixels_->h : 0; }
