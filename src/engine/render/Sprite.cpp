#include "engine/render/Sprite.h"

#include <SDL.h>

#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/SvgRaster.h"

namespace {
uint64_t nextSerial() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Sprite::Sprite(std::string path, SDL_Surface* pixels, Vec2 nativeSize, const SpriteRequest& request)
    : path_(std::move(path)), pixels_(pixels), nativeSize_(nativeSize), request_(request), serial_(nextSerial()) {}

Sprite::Sprite(std::string path, std::vector<char> svg, int width, int height, Vec2 nativeSize,
               const SpriteRequest& request)
    : path_(std::move(path)),
      pixels_(nullptr),
      svg_(std::move(svg)),
      width_(width),
      height_(height),
      nativeSize_(nativeSize),
      request_(request),
      serial_(nextSerial()) {
    if (svg_.empty()) svg_.push_back('\0');  // still to rasterise (and fail)
}

Sprite::~Sprite() { SDL_FreeSurface(pixels_); }

SDL_Surface* Sprite::surface() const {
    if (!svg_.empty()) {
        std::string error;
        pixels_ = rasteriseSvgAt(svg_, width_, height_, error);
        std::vector<char>().swap(svg_);
        if (!pixels_) contentError(path_ + ": " + error);
    }
    return pixels_;
}

int Sprite::pixelWidth() const { return pixels_ ? pixels_->w : (svg_.empty() ? 0 : width_); }
int Sprite::pixelHeight() const { return pixels_ ? pixels_->h : (svg_.empty() ? 0 : height_); }
