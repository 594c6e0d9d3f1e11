#pragma once

#include <cstdint>
#include <memory>

#include <SDL_pixels.h>

class RenderTarget;
class Sprite;

// A UI picture with its colour already in its pixels. The software renderer blends
// a tinted copy several times slower than a plain one, and most tints hold for many
// frames (a dimmed pad, a coloured button): while one holds, the picture is tinted
// once and copied plain. A tint that changes every frame (a fade) is left to the
// renderer. The same arithmetic as the renderer's tinting, so only its blending's
// rounding differs (a level at most).
class TintedPicture {
public:
    TintedPicture();
    ~TintedPicture();
    TintedPicture(const TintedPicture&);  // a copy starts untinted
    TintedPicture& operator=(const TintedPicture&) = delete;

    // The picture to copy with no tint, or nullptr: copy `picture` tinted by the renderer.
    const Sprite* pick(RenderTarget& target, const Sprite& picture, SDL_Color tint);

private:
    void release();

    std::unique_ptr<Sprite> tinted_;
    uint64_t of_ = 0;             // the picture's serial
    SDL_Color colour_{};          // the tint in tinted_
    SDL_Color last_{0, 0, 0, 0};  // the tint asked for last time
    bool asked_ = false;
    RenderTarget* target_ = nullptr;
    uint64_t targetSerial_ = 0;
};
