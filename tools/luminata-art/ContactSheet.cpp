/*
 * Draws SVG figures with captions into a grid and saves it as one PNG. The inputs are checked, a
 * font is found and a sheet is made; each cell then gets a backdrop, its figure and its caption. A
 * failed step fills error and returns false, except that a caption which cannot be rendered is
 * left out. The file is written only after the last figure has been drawn.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/ui/FontFinder.h"

namespace {
// Owning the surface here lets every early return release it.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct FontClose {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// Figures larger than this are refused rather than rasterised.
constexpr std::uintmax_t maxSvgBytes = 4u << 20;

Surface rasterise(const std::filesystem::path& file, int size, std::string& error) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    // Given an error code, file_size does not throw; a missing file sets ec and shares its message
    // with one that is too large.
    if (ec || bytes > maxSvgBytes) {
        error = file.string() + ": missing or too large";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The added zero ends the text like a C string and keeps the size above zero, which
    // SDL_RWFromMem requires.
    text.push_back('\0');
    SDL_RWops* rw = SDL_RWFromMem(text.data(), static_cast<int>(text.size()));
    Surface s(IMG_LoadSizedSVG_RW(rw, size, size));
    // The loader leaves the stream open, and the stream reads directly from text, so it is closed
    // while text still exists.
    SDL_RWclose(rw);
    if (!s) error = file.string() + ": " + IMG_GetError();
    return s;
}
}  // namespace

bool writeContactSheet(const std::vector<SheetEntry>& entries, const std::filesystem::path& png, int cell, int columns,
                       std::string& error) {
    // A cell of 16 leaves 8 pixels for the figure after its margins, and one column or more avoids
    // a division by zero below.
    if (entries.empty() || cell < 16 || cell > 512 || columns < 1 || columns > 64) {
        error = "nothing to draw, or a cell size or column count out of range";
        return false;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    const FontSearch font = findJapaneseFont();
    if (!font.found) {
        error = font.error;
        return false;
    }
    std::unique_ptr<TTF_Font, FontClose> ttf(TTF_OpenFont(font.found->string().c_str(), 13));
    if (!ttf) {
        error = std::string("cannot open ") + font.found->string() + ": " + TTF_GetError();
        return false;
    }
    const int captionHeight = 18;
    // Rounds up so that a part-filled row counts: 10 entries in 4 columns give (10 + 3) / 4 = 3.
    const int rows = static_cast<int>((entries.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    const int w = columns * cell, h = rows * (cell + captionHeight);
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) {
        error = std::string("cannot make the sheet: ") + SDL_GetError();
        return false;
    }
    // Alternate two backdrops, a light and a dark one, so faces are checked against both.
    const Uint32 light = SDL_MapRGB(sheet->format, 0xE4, 0xE8, 0xF1), dark = SDL_MapRGB(sheet->format, 0x3A, 0x40, 0x52);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i % static_cast<size_t>(columns)), row = static_cast<int>(i / static_cast<size_t>(columns));
        const bool shaded = (row + col) % 2 == 1;
        SDL_Rect box{col * cell, row * (cell + captionHeight), cell, cell + captionHeight};
        SDL_FillRect(sheet.get(), &box, shaded ? dark : light);
        std::string why;
        Surface figure = rasterise(entries[i].svg, cell - 8, why);
        if (!figure) {
            error = why;
            return false;
        }
        SDL_Rect to{box.x + 4, box.y + 4, figure->w, figure->h};
        SDL_BlitSurface(figure.get(), nullptr, sheet.get(), &to);
        const SDL_Color colour = shaded ? SDL_Color{0xF0, 0xF0, 0xF8, 0xFF} : SDL_Color{0x20, 0x20, 0x30, 0xFF};
        Surface text(TTF_RenderUTF8_Blended(ttf.get(), entries[i].caption.c_str(), colour));
        // An empty caption yields no surface, and its cell keeps just the figure.
        if (text) {
            // A caption wider than the cell is cut so that it does not run into its neighbour.
            SDL_Rect clip{0, 0, std::min(text->w, cell - 4), text->h};
            SDL_Rect at{box.x + 2, box.y + cell, clip.w, clip.h};
            SDL_BlitSurface(text.get(), &clip, sheet.get(), &at);
        }
    }
    if (IMG_SavePNG(sheet.get(), png.string().c_str()) != 0) {
        error = std::string("cannot write ") + png.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}
