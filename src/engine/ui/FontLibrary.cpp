/*
 * Finds the font file on first use, opens it per pixel size on demand and answers measuring and
 * rendering requests from those open fonts. Public calls lead through open(), which runs its
 * search once, and most then through font(), which keeps a bounded set of sizes. An empty file_ is
 * the state for no font, in which metrics give 0 and rendering gives nullptr.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/FontFinder.h"

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    for (auto& [size, f] : bySize_) TTF_CloseFont(f);
}

int FontLibrary::clampSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

void FontLibrary::open() {
    if (tried_) return;
    // Set before the attempt, so a failure is neither repeated nor logged again by later calls.
    tried_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("cannot start the font renderer: ") + TTF_GetError();
        debugLog("luminata: " + error_);
        return;
    }
    const FontSearch search = findJapaneseFont();
    if (!search.found) {
        error_ = search.error;
        debugLog("luminata: " + error_);
        return;
    }
    file_ = search.found->string();
}

bool FontLibrary::available() {
    open();
    // A path alone does not prove the file can be loaded, so one size is opened as a trial.
    return !file_.empty() && font(16) != nullptr;
}

const std::string& FontLibrary::error() {
    open();
    return error_;
}

const std::string& FontLibrary::fontFile() {
    open();
    return file_;
}

// The library owns the returned font, and a later call for another size may close it, so callers
// fetch it anew each time instead of storing it.
TTF_Font* FontLibrary::font(int pixelSize) {
    open();
    if (file_.empty()) return nullptr;
    const int size = clampSize(pixelSize);
    if (auto it = bySize_.find(size); it != bySize_.end()) {
        // The clock rises with each request, so the smallest stamp marks the size unused for
        // longest. With 48 sizes open, a request for a 49th closes that one.
        lastUse_[size] = ++useClock_;
        return it->second;
    }
    if (bySize_.size() >= kMaxOpenSizes) {
        // Animated sizes could open a font per frame: close the least recently used.
        auto victim = bySize_.begin();
        for (auto it = bySize_.begin(); it != bySize_.end(); ++it)
            if (lastUse_[it->first] < lastUse_[victim->first]) victim = it;
        TTF_CloseFont(victim->second);
        lastUse_.erase(victim->first);
        bySize_.erase(victim);
    }
    TTF_Font* f = TTF_OpenFont(file_.c_str(), size);
    if (!f) {
        error_ = "cannot open font " + file_ + ": " + TTF_GetError();
        debugLog("luminata: " + error_);
        // Forgetting the path turns off text for good: later calls return early, and the error is
        // logged once. Sizes already open stay in the map until the destructor closes them.
        file_.clear();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    bySize_[size] = f;
    lastUse_[size] = ++useClock_;
    return f;
}

int FontLibrary::width(std::string_view utf8, int pixelSize) {
    TTF_Font* f = font(pixelSize);
    if (!f || utf8.empty()) return 0;
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string text(utf8);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int FontLibrary::lineSkip(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

int FontLibrary::ascent(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? TTF_FontAscent(f) : 0;
}

bool FontLibrary::provides(char32_t codePoint) {
    TTF_Font* f = font(16);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codePoint)) != 0;
}

SDL_Surface* FontLibrary::render(std::string_view utf8, int pixelSize) {
    TTF_Font* f = font(pixelSize);
    if (!f || utf8.empty()) return nullptr;
    const std::string text(utf8);
    int w = 0, h = 0;
    // Measuring first lets an oversized line be refused before a surface is allocated for it.
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    if (w > kMaxRenderSide || h > kMaxRenderSide) {
        // Content can ask for a line no texture can hold: it is not drawn.
        contentError("a text line is too large to draw (" + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels): " + text.substr(0, 40));
        return nullptr;
    }
    return TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
}
