#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vec.h"

class LoadContext;
struct SDL_Surface;
template <class T, class Enable>
struct FieldCodec;

// How a picture is turned into pixels. SVG pictures are rasterised at rasterWidth x
// rasterHeight (0 = from the other side keeping the aspect, both 0 = the declared
// size); PNG pictures ignore the raster size.
struct SpriteRequest {
    int rasterWidth = 0;
    int rasterHeight = 0;
    float pixelsPerUnit = 100.0f;  // picture pixels (declared size) per world unit
    Vec2 pivot{0.5f, 0.5f};        // normalised, (0, 0) = bottom-left

    bool operator==(const SpriteRequest&) const = default;
};

// A picture loaded from content, held as pixels in memory. Sprites are owned by the
// SpriteCache and live as long as it does, so components keep plain pointers.
// Render targets turn the pixels into textures of their own renderer on first use
// (RenderTarget::textureOf).
class Sprite {
public:
    // Pictures at least this large give their pixels to the texture once uploaded and
    // give them back altogether when idle; smaller ones (tiles, icons) keep them.
    static constexpr size_t kBigPictureBytes = 64 * 1024;

    Sprite(std::string path, SDL_Surface* pixels, Vec2 nativeSize, const SpriteRequest& request);
    // An SVG document rasterised at width x height when its pixels are first needed:
    // a scene names many pictures that are only ever drawn at another size (UI
    // images) or not on the first screen.
    Sprite(std::string path, std::vector<char> svg, int width, int height, Vec2 nativeSize,
           const SpriteRequest& request);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // The content path it was loaded from ("art/ui/window.svg").
    const std::string& path() const { return path_; }
    // Size as authored, in picture pixels (SVG width/height, PNG pixel size). UI
    // images use it as their native size in canvas units.
    Vec2 nativeSize() const { return nativeSize_; }
    // Size of the rasterised pixels (differs from the native size for sized SVGs).
    int pixelWidth() const;
    int pixelHeight() const;
    float pixelsPerUnit() const { return request_.pixelsPerUnit; }
    Vec2 pivot() const { return request_.pivot; }
    // Size in world units at scale 1.
    Vec2 worldSize() const { return {nativeSize_.x / pixelsPerUnit(), nativeSize_.y / pixelsPerUnit()}; }
    const SpriteRequest& request() const { return request_; }

    // Rasterises a deferred SVG on first use (again after handOverPixels); nullptr
    // when it has no pixels.
    SDL_Surface* surface() const;
    // The pixels held now, never rasterising: nullptr while deferred or handed over.
    SDL_Surface* heldPixels() const { return pixels_; }
    // Rasterises those of `pictures` still waiting, on a few threads at once (a
    // screen's first frame draws dozens of new pictures).
    static void rasteriseTogether(std::vector<const Sprite*> pictures);
    // False while an SVG waits to be rasterised.
    bool rasterised() const { return rasterised_; }
    // Marks the picture as drawn in the current frame (render targets do on every use).
    void touch() const { lastUsed_ = clock(); }
    uint64_t lastUsed() const { return lastUsed_; }
    // A frame count advanced once per drawn frame: what idle pictures are measured by.
    static uint64_t clock();
    static void tick();
    // Lets go of an SVG's pixels, which are rasterised again when next needed; the
    // document is kept. Returns the bytes freed (0 for a PNG or nothing held).
    size_t releasePixels() const;
    // A big SVG picture whose texture was just made drops its pixels: the texture
    // is what frames draw, and the document makes them again if they are read.
    // It still counts as rasterised. Returns the bytes freed (0 when kept).
    size_t handOverPixels() const;
    // Unique for the process, never reused: render targets key their textures by it.
    uint64_t serial() const { return serial_; }

private:
    std::string path_;
    mutable SDL_Surface* pixels_;
    std::vector<char> svg_;  // the document, kept so released pixels can be made again
    mutable bool rasterised_ = true;
    mutable bool handedOver_ = false;  // rasterised, pixels dropped after the upload
    mutable uint64_t lastUsed_ = 0;
    int width_ = 0;
    int height_ = 0;
    Vec2 nativeSize_;
    SpriteRequest request_;
    uint64_t serial_;
};

// Scene files set a sprite by content path, "art/test/box.svg", or with a request:
// {"path": "art/test/box.svg", "size": [256, 256], "pixelsPerUnit": 100, "pivot": [0.5, 0]}.
// null clears it.
template <>
struct FieldCodec<Sprite*, void> {
    static bool read(const nlohmann::json& j, Sprite*& out, LoadContext& ctx, std::string& err);
};
