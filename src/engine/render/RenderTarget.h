#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/core/Color.h"

class Sprite;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// The picture of one frame: the game's screen (828 x 1475 by default) drawn with
// an SDL renderer. Headless it is a software renderer on a memory surface, so
// screenshots are the same on every machine; in a window it is a target texture
// that the window shows letterboxed.
class RenderTarget {
public:
    RenderTarget();
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Unique for the process, never reused; live(serial) is the target while it exists,
    // so whoever keeps textures of a target can tell it is gone (its renderer freed them).
    uint64_t serial() const { return serial_; }
    static RenderTarget* live(uint64_t serial);

    virtual SDL_Renderer* renderer() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Points the renderer at this target (drawing code may switch targets).
    virtual void bind() = 0;
    // Writes the current picture as PNG. Returns false with the reason.
    virtual bool savePng(const std::filesystem::path& file, std::string& error) = 0;

    void clear(Color c);

    // The sprite's pixels as a texture of this target's renderer, made on first use
    // and kept while the target lives (the renderer frees them with itself).
    // nullptr when the sprite has no pixels or the renderer refuses.
    SDL_Texture* textureOf(const Sprite& sprite);
    // Frees the sprite's texture of this target, if it made one (the sprite is
    // about to go: rendered strings dropped from the text cache).
    void releaseTexture(const Sprite& sprite);
    // The same on every live target (the sprite's pixels are let go).
    static void releaseEverywhere(const Sprite& sprite);
    size_t textureCount() const { return textures_.size(); }

    // A streaming texture of at least width x height for pictures handed over in
    // parts (copyPicture); grown on demand, kept while the target lives.
    SDL_Texture* scratchTexture(int width, int height);
    // True when the renderer draws in memory (headless, or a window without a GPU).
    bool isSoftware();

private:
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
    int software_ = -1;  // unknown until asked
    uint64_t serial_;
};

// Software rendering into memory: headless runs and tests.
class SurfaceTarget final : public RenderTarget {
public:
    SurfaceTarget(int width, int height);
    ~SurfaceTarget() override;
    SurfaceTarget(const SurfaceTarget&) = delete;
    SurfaceTarget& operator=(const SurfaceTarget&) = delete;

    SDL_Renderer* renderer() const override { return renderer_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void bind() override;
    bool savePng(const std::filesystem::path& file, std::string& error) override;
    SDL_Surface* surface() const { return surface_; }

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Reads back a renderer's current target and writes it as PNG.
bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::filesystem::path& file,
                     std::string& error);
