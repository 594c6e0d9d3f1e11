/*
 * Turns sprites into textures of one target's renderer and writes finished frames out as PNG
 * files. Each target registers itself under a serial, so that letting go of a sprite's pixels can
 * reach every target that holds a texture of it. A texture is made the first time a sprite is
 * drawn and found by the sprite's serial afterwards; a big SVG then gives up its own pixels. The
 * memory-backed target owns both a surface and the software renderer drawing into it, and the
 * order in which they are made and freed matters.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// Clamping first keeps the rounded value within 0 to 255, so the cast cannot wrap: 1.2 gives 255,
// and 0.5 gives 127.5, rounded up to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

namespace {
// A static inside a function exists from its first use, so even a target built during static
// initialisation finds the map ready. Neither this map nor the serial counter is locked: create
// and destroy targets on one thread.
std::unordered_map<uint64_t, RenderTarget*>& liveTargets() {
    static std::unordered_map<uint64_t, RenderTarget*> all;
    return all;
}
uint64_t nextTargetSerial() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

RenderTarget::RenderTarget() : serial_(nextTargetSerial()) { liveTargets()[serial_] = this; }
RenderTarget::~RenderTarget() { liveTargets().erase(serial_); }

RenderTarget* RenderTarget::live(uint64_t serial) {
    auto it = liveTargets().find(serial);
    return it == liveTargets().end() ? nullptr : it->second;
}

void RenderTarget::clear(Color c) {
    SDL_SetRenderDrawColor(renderer(), channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    SDL_RenderClear(renderer());
}

// The sprite is touched before the lookup, so a picture drawn from an existing texture still
// counts as used and is not released as idle. The pixels are only asked for on a miss, since that
// may rasterise an SVG.
SDL_Texture* RenderTarget::textureOf(const Sprite& sprite) {
    sprite.touch();
    if (auto it = textures_.find(sprite.serial()); it != textures_.end()) return it->second;
    SDL_Surface* pixels = sprite.surface();
    if (!pixels) return nullptr;
    SDL_Texture* t = nullptr;
    if (isSoftware() && pixels->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // Streaming, so a copy cut to the frame can still read the pixels once the
        // picture has handed them over (a software texture's lock is its memory).
        t = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixels->w,
                              pixels->h);
        // A texture whose upload failed holds no picture, so it is destroyed and treated like a
        // refused one.
        if (t && SDL_UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    } else {
        t = SDL_CreateTextureFromSurface(renderer(), pixels);
    }
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Only after the texture exists may the sprite drop its pixels; with no texture they would
        // be the only copy.
        sprite.handOverPixels();
    }
    textures_[sprite.serial()] = t;  // a refusal is remembered too, not retried every frame
    return t;
}

// Erasing the entry also forgets a remembered refusal, so the next textureOf tries again.
void RenderTarget::releaseTexture(const Sprite& sprite) {
    auto it = textures_.find(sprite.serial());
    if (it == textures_.end()) return;
    if (it->second) SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void RenderTarget::releaseEverywhere(const Sprite& sprite) {
    for (auto& [serial, target] : liveTargets()) target->releaseTexture(sprite);
}

// Each side only grows, and starts at the target's own size at least. On an 828 x 1475 target a
// first request for 100 x 100 makes 828 x 1475; a later one for 900 x 100 makes 900 x 1475.
// Growing destroys the old texture, so a pointer from an earlier call must not be kept.
SDL_Texture* RenderTarget::scratchTexture(int width, int height) {
    if (scratch_ && scratchWidth_ >= width && scratchHeight_ >= height) return scratch_;
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratchWidth_ = std::max({width, scratchWidth_, this->width()});
    scratchHeight_ = std::max({height, scratchHeight_, this->height()});
    scratch_ = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchWidth_,
                                 scratchHeight_);
    // Zero sizes make the next call start afresh from the target's size.
    if (!scratch_) scratchWidth_ = scratchHeight_ = 0;
    return scratch_;
}

bool RenderTarget::isSoftware() {
    if (software_ < 0) {
        SDL_RendererInfo info;
        // The answer is kept for the target's lifetime. A failed query counts as not software.
        software_ = SDL_GetRendererInfo(renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
    }
    return software_ == 1;
}

SurfaceTarget::SurfaceTarget(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("cannot create the frame surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The destructor does not run when a constructor throws, so the surface is freed by hand.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SurfaceTarget::~SurfaceTarget() {
    // The renderer draws into the surface and has to go first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

// A null target means the renderer's default one, which here is the memory surface.
void SurfaceTarget::bind() { SDL_SetRenderTarget(renderer_, nullptr); }

bool SurfaceTarget::savePng(const std::filesystem::path& file, std::string& error) {
    // SDL may still hold queued draw commands, and the surface is read directly below, so they
    // must be carried out first.
    SDL_RenderFlush(renderer_);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Screenshots are opaque: the letterbox and the window show no alpha.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!copy) {
        error = SDL_GetError();
        return false;
    }
    // A folder that could not be created is not reported by itself; it shows up as a failed write
    // here.
    const bool ok = IMG_SavePNG(copy, file.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(copy);
    return ok;
}

bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::filesystem::path& file,
                     std::string& error) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // The null rectangle reads the whole target, so width and height must cover it for the pixels
    // to fit in the surface.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (ok) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        ok = IMG_SavePNG(shot, file.c_str()) == 0;
        if (!ok) error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}
