#pragma once

#include <functional>
#include <optional>

#include <SDL_rect.h>
#include <SDL_render.h>

class RenderTarget;
class Sprite;

// One copy of (part of) a picture into the frame. Every picture the game draws
// (sprites, tiles, UI images, texts) goes through copyPicture, which hands the
// renderer only what can be seen: the software renderer scales a picture that
// reaches past the frame's edge into a temporary of its whole size first, and a
// light grown 128 times would take gigabytes.
struct PictureCopy {
    SDL_Rect src{0, 0, 0, 0};       // in the picture's pixels
    SDL_FRect dst{0, 0, 0, 0};      // in target pixels
    double angle = 0.0;             // clockwise degrees about `centre`
    std::optional<SDL_FPoint> centre;  // relative to dst's corner; its middle when unset
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // Scaled through the renderer's turning copy even when unturned: UI images have
    // always been drawn that way and keep their exact pixels.
    bool turningCopy = false;

    // Unturned and unmirrored.
    static PictureCopy plain(const SDL_Rect& src, const SDL_FRect& dst) {
        PictureCopy c;
        c.src = src;
        c.dst = dst;
        return c;
    }
};

// `texture` is the target's texture of `picture` (RenderTarget::textureOf), with its
// colour and alpha modulation already set. `picture` may be null for textures made
// by drawing (their copies are one to one).
void copyPicture(RenderTarget& target, const Sprite* picture, SDL_Texture* texture, const PictureCopy& copy);

// Told about every copy as it reaches the renderer (source and destination as the
// renderer gets them), so tests can see that nothing off screen is handed over.
using PictureCopyObserver = std::function<void(const SDL_Rect& src, const SDL_FRect& dst, bool scratch)>;
void setPictureCopyObserver(PictureCopyObserver observer);
