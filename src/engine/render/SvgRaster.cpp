/*
 * Rasterises SVG text by rewriting the root tag in a copy of the document and handing that copy to
 * SDL_image. One path makes the whole picture fill the size asked, the other narrows the viewBox
 * to a band of rows. Both end in the same step, which loads the surface and converts it to
 * ARGB8888. The surface returned is the caller's to free, and a nullptr comes with its reason in
 * `error`.
 */
#include "engine/render/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string_view>

#include "engine/render/SpriteCache.h"

namespace {

// The rasteriser keeps a picture's shape, fitting it inside the size asked. A
// picture shown stretched (a window, a button) would come out smaller and be
// scaled every frame, so its root is told the size and not to keep the shape:
// the picture is then drawn stretched, at exactly that size.
std::vector<char> stretchedTo(const std::vector<char>& document, int width, int height) {
    const std::string_view text(document.data(), document.size());
    const auto declared = svgDeclaredSize(text);
    if (!declared || !(declared->x > 0) || !(declared->y > 0)) return document;
    // Declared 100 x 50 and asked for 200 x 100, the scale is 2 and both sides match, so nothing
    // is rewritten. Asked for 200 x 50, the scale is 1, the width comes to 100, and the root has
    // to change.
    const double scale = std::min(width / declared->x, height / declared->y);
    if (static_cast<int>(std::ceil(declared->x * scale)) == width &&
        static_cast<int>(std::ceil(declared->y * scale)) == height)
        return document;  // its own shape: drawn as it is
    // The name must end after "<svg" with a space or '>', so an element whose longer name merely
    // starts that way is passed over.
    size_t at = text.find("<svg");
    while (at != std::string_view::npos && at + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[at + 4])) && text[at + 4] != '>')
        at = text.find("<svg", at + 4);
    if (at == std::string_view::npos) return document;
    const size_t end = text.find('>', at);
    if (end == std::string_view::npos) return document;
    std::string tag(text.substr(at + 4, end - at - 4));
    const bool hasViewBox = std::regex_search(tag, std::regex(R"(\sviewBox\s*=)"));
    // The old attributes go because `head` brings its own and a tag may not hold one twice. The
    // leading \s keeps names such as stroke-width from matching.
    tag = std::regex_replace(tag, std::regex(R"(\s(width|height|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*'))"), "");
    std::string head = "<svg width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                       "\" preserveAspectRatio=\"none\"";
    // Without a viewBox a new width and height would resize the canvas but not the drawing, so the
    // declared size becomes the area to stretch.
    if (!hasViewBox)
        head += " viewBox=\"0 0 " + std::to_string(declared->x) + " " + std::to_string(declared->y) + "\"";
    std::vector<char> out(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(at));
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), tag.begin(), tag.end());
    out.insert(out.end(), document.begin() + static_cast<std::ptrdiff_t>(end), document.end());
    return out;
}

// The root of `document` told to show rows y0..y1 of its width x height raster.
std::vector<char> rowsOf(const std::vector<char>& document, int width, int height, int y0, int y1) {
    const std::string_view text(document.data(), document.size());
    const auto declared = svgDeclaredSize(text);
    // An empty result means refusal: unlike the whole picture, a band cannot fall back to the
    // unchanged document.
    if (!declared) return {};
    size_t at = text.find("<svg");
    while (at != std::string_view::npos && at + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[at + 4])) && text[at + 4] != '>')
        at = text.find("<svg", at + 4);
    if (at == std::string_view::npos) return {};
    const size_t end = text.find('>', at);
    if (end == std::string_view::npos) return {};
    std::string tag(text.substr(at + 4, end - at - 4));
    // A root without a viewBox shows its declared size from the origin.
    double box[4] = {0, 0, declared->x, declared->y};
    std::smatch m;
    if (std::regex_search(tag, m, std::regex(R"(\sviewBox\s*=\s*["']([^"']*)["'])"))) {
        std::string v = m[1].str();
        std::replace(v.begin(), v.end(), ',', ' ');
        double parsed[4];
        int n = 0;
        const char* p = v.c_str();
        char* next = nullptr;
        // Stops at the first thing that is not a number, so "0 0 100" ends with n at 3 and is
        // refused below.
        for (; n < 4; ++n, p = next) {
            parsed[n] = std::strtod(p, &next);
            if (next == p) break;
        }
        if (n != 4 || !(parsed[2] > 0) || !(parsed[3] > 0)) return {};
        std::copy(parsed, parsed + 4, box);
    }
    tag = std::regex_replace(tag, std::regex(R"(\s(width|height|viewBox|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*'))"), "");
    char head[256];
    // With box 0 0 100 50 and a 200 x 100 raster, rows 25..50 get height 25 and viewBox "0 12.5
    // 100 12.5", the same scale as the whole picture.
    std::snprintf(head, sizeof head, "<svg width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"",
                  width, y1 - y0, box[0], box[1] + box[3] * y0 / height, box[2], box[3] * (y1 - y0) / height);
    std::vector<char> out(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(at));
    out.insert(out.end(), head, head + std::strlen(head));
    out.insert(out.end(), tag.begin(), tag.end());
    // Copying resumes at the '>' itself, which closes the rewritten tag.
    out.insert(out.end(), document.begin() + static_cast<std::ptrdiff_t>(end), document.end());
    return out;
}

SDL_Surface* rasterise(std::vector<char> copy, int width, int height, std::string& error) {
    // The rasteriser wants a terminated string it may scribble on.
    copy.push_back('\0');
    // The stream reads the memory of `copy` in place, so `copy` must live until the load is done.
    SDL_RWops* rw = SDL_RWFromMem(copy.data(), static_cast<int>(copy.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!raw) {
        error = std::string("cannot rasterise SVG: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!pixels) error = std::string("cannot convert pixels: ") + SDL_GetError();
    return pixels;
}

}  // namespace

SDL_Surface* rasteriseSvgRows(const std::vector<char>& document, int width, int height, int y0, int y1,
                              std::string& error) {
    // y1 is exclusive: bands 0..25 and 25..50 share no row.
    if (width <= 0 || height <= 0 || y0 < 0 || y1 > height || y1 <= y0) {
        error = "SVG raster size out of range";
        return nullptr;
    }
    std::vector<char> doc = rowsOf(document, width, height, y0, y1);
    if (doc.empty()) {
        error = "SVG without a size";
        return nullptr;
    }
    SDL_Surface* s = rasterise(std::move(doc), width, y1 - y0, error);
    // Bands must fit together row for row, so one of another size is refused.
    if (s && (s->w != width || s->h != y1 - y0)) {
        SDL_FreeSurface(s);
        error = "SVG rows came out at another size";
        return nullptr;
    }
    return s;
}

SDL_Surface* rasteriseSvgAt(const std::vector<char>& document, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "SVG raster size out of range";
        return nullptr;
    }
    return rasterise(stretchedTo(document, width, height), width, height, error);
}
