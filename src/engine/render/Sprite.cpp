#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <thread>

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

void Sprite::rasteriseTogether(std::vector<const Sprite*> pictures) {
    std::erase_if(pictures, [](const Sprite* s) { return !s || s->rasterised(); });
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    if (pictures.size() < 2) return;  // one is rasterised where it is drawn
    std::vector<SDL_Surface*> made(pictures.size(), nullptr);
    std::vector<std::string> errors(pictures.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i; (i = next++) < pictures.size();)
            made[i] = rasteriseSvgAt(pictures[i]->svg_, pictures[i]->width_, pictures[i]->height_, errors[i]);
    };
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < std::min<size_t>(cores, pictures.size()); ++k) helpers.emplace_back(work);
    work();
    for (auto& t : helpers) t.join();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Sprite* s = pictures[i];
        s->pixels_ = made[i];
        std::vector<char>().swap(s->svg_);
        if (!made[i]) contentError(s->path_ + ": " + errors[i]);
    }
}
