#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/PictureCopy.h"

// Records every picture copy handed to the renderer while it lives.
struct CopyRecorder {
    struct Copy {
        SDL_Rect src;
        SDL_FRect dst;
        bool scratch;
    };
    std::vector<Copy> copies;

    CopyRecorder() {
        setPictureCopyObserver(
            [this](const SDL_Rect& s, const SDL_FRect& d, bool scratch) { copies.push_back({s, d, scratch}); });
    }
    ~CopyRecorder() { setPictureCopyObserver(nullptr); }
    CopyRecorder(const CopyRecorder&) = delete;
    CopyRecorder& operator=(const CopyRecorder&) = delete;

    // Copies for which the software renderer would make a temporary far larger than
    // the frame: scaled, reaching past the frame and covering more than four frames
    // (turned copies keep a margin round what can be seen).
    int oversized(int width, int height) const {
        int n = 0;
        for (const Copy& c : copies) {
            const int x = static_cast<int>(c.dst.x), y = static_cast<int>(c.dst.y);
            const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
            const bool scaled = w != c.src.w || h != c.src.h;
            const bool inside = x >= 0 && y >= 0 && x + w <= width && y + h <= height;
            const double area = static_cast<double>(w) * h;
            if (scaled && !inside && area > 4.0 * width * height) ++n;
        }
        return n;
    }
};
