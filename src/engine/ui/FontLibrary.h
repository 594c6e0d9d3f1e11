#pragma once

#include <map>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

// The game's one font, opened once per pixel size. Found at run time
// (FontFinder); when no font is installed, every text draws nothing and the
// reason is reported once.
class FontLibrary {
public:
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;
    static constexpr size_t kMaxOpenSizes = 48;
    static constexpr int kMaxRenderSide = 8192;  // pixels; longer lines are refused

    static FontLibrary& shared();

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool available();
    const std::string& error();
    const std::string& fontFile();

    // Metrics at a pixel size (clamped to the bounds); 0 when no font.
    int width(std::string_view utf8, int pixelSize);
    int lineSkip(int pixelSize);
    int ascent(int pixelSize);

    // Whether the font draws this character itself (not as a missing-glyph box).
    bool provides(char32_t codePoint);

    // White anti-aliased text with alpha, for tinting at draw time; nullptr when no
    // font or nothing to draw. The caller owns the surface.
    SDL_Surface* render(std::string_view utf8, int pixelSize);

    static int clampSize(int pixelSize);

private:
    TTF_Font* font(int pixelSize);
    void open();

    bool tried_ = false;
    std::string file_;
    std::string error_;
    std::map<int, TTF_Font*> bySize_;
    std::map<int, unsigned long> lastUse_;
    unsigned long useClock_ = 0;
};
