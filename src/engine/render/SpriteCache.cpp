/*
 * Loads pictures from the content folder and keeps one sprite for each combination of file, raster
 * size, scale and pivot. A request passes the path check, then the lookup, and only on a miss are
 * the file read and its size checked. A PNG is decoded at once, while an SVG only has its size
 * worked out and is rasterised later by the sprite. Failures after the path check are stored like
 * successes, so a bad file is read once. Scene fields and code both end up in the same shared
 * cache, which also lets idle pixels go together with their textures.
 */
#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/LoadContext.h"

#include <nlohmann/json.hpp>

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The length test comes first, since substr would throw if the subtraction wrapped round.
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The value of attribute `name` inside one tag's text, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace is required before the name, so looking for width in stroke-width="2"
        // width="64" passes over the first match and returns 64.
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char quote = tag[p];
                const size_t end = tag.find(quote, p + 1);
                if (end == std::string_view::npos) return {};
                return tag.substr(p + 1, end - p - 1);
            }
            return {};
        }
        // No value followed this match, so the search goes on behind it.
        at = p;
    }
    return {};
}

// A length in pixels: a plain number or one ending in "px".
std::optional<float> pixelLength(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // "64px" gives 64. "10 px" leaves a trailing space and is refused, like "50%", because the
    // number must reach the end of the text.
    if (endsWith(text, "px")) text.remove_suffix(2);
    if (text.empty()) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Zero and negative lengths count as missing, so callers can divide by the result.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

// The size is checked before the buffer is allocated, so an oversized file costs no memory. An
// empty file reads successfully and is turned down later by the format checks.
bool readFile(const std::filesystem::path& file, std::vector<char>& out, std::string& error) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "no picture file " + file.string();
        return false;
    }
    if (bytes > SpriteCache::kMaxFileBytes) {
        error = "picture file too large: " + file.string();
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.resize(static_cast<size_t>(bytes));
    if (!in.read(out.data(), static_cast<std::streamsize>(out.size()))) {
        error = "cannot read " + file.string();
        return false;
    }
    return true;
}

uint32_t bigEndian32(const unsigned char* p) {
    // Each byte is widened before shifting, so the top one cannot run into the sign bit of an int.
    // The bytes 0, 0, 3 and 60 give 3 * 256 + 60 = 828.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

SDL_Surface* decodePng(const std::vector<char>& bytes, std::string& error) {
    // Check the declared size before decoding so a hostile header cannot ask for gigabytes.
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, u)) {
        error = "not a PNG file";
        return nullptr;
    }
    // The width follows the 8 signature bytes and the 8 bytes of the first chunk's length and
    // type; the height is next. Together they end at byte 24, the minimum tested above.
    const uint32_t w = bigEndian32(u + 16), h = bigEndian32(u + 20);
    if (w == 0 || h == 0 || w > SpriteCache::kMaxRasterSide || h > SpriteCache::kMaxRasterSide) {
        error = "PNG size out of range (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, even on failure. The stream reads straight from
    // bytes, which therefore has to outlive the decoding.
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!s) error = std::string("cannot decode PNG: ") + IMG_GetError();
    return s;
}

// The raster size of an SVG for a request (0 = from the other side keeping the
// aspect, both 0 = the declared size) and its native size; false with the reason.
bool svgRasterSize(const std::vector<char>& bytes, const SpriteRequest& req, int& w, int& h, Vec2& native,
                   std::string& error) {
    const std::string_view text(bytes.data(), bytes.size());
    if (text.find("<svg") == std::string_view::npos) {
        error = "not an SVG document";
        return false;
    }
    const auto declared = svgDeclaredSize(text);
    // A declared 200 x 100 with only a width of 50 requested gives a height of 50 * 100 / 200 =
    // 25, while the native size stays 200 x 100. Rounding up keeps a thin picture at least one
    // pixel wide or high.
    w = std::max(0, req.rasterWidth), h = std::max(0, req.rasterHeight);
    if (declared) {
        native = *declared;
        if (w == 0 && h == 0) {
            w = static_cast<int>(std::ceil(declared->x));
            h = static_cast<int>(std::ceil(declared->y));
        } else if (w == 0) {
            w = static_cast<int>(std::ceil(h * declared->x / declared->y));
        } else if (h == 0) {
            h = static_cast<int>(std::ceil(w * declared->y / declared->x));
        }
    } else if (w == 0 || h == 0) {
        error = "SVG without a size: give width and height (or a viewBox)";
        return false;
    } else {
        // Without a declared size the requested raster is also taken as the native size.
        native = {static_cast<float>(w), static_cast<float>(h)};
    }
    // Checked again after the request's own limits, because a side derived from the aspect can be
    // far longer than the one asked for.
    if (w <= 0 || h <= 0 || w > SpriteCache::kMaxRasterSide || h > SpriteCache::kMaxRasterSide) {
        error = "SVG raster size out of range (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return false;
    }
    return true;
}

}  // namespace

SpriteCache& SpriteCache::shared() {
    static SpriteCache cache;
    return cache;
}

// Destroys the sprites, so pointers returned by load must no longer be in use.
void SpriteCache::clear() {
    entries_.clear();
    hits_ = misses_ = 0;
}

// At clock 600 with frames = 100, a picture last used at 480 has been idle for 120 frames and is
// let go; one used at 550 stays.
size_t SpriteCache::releaseIdle(uint64_t frames, size_t minBytes) {
    const uint64_t now = Sprite::clock();
    size_t freed = 0;
    for (auto& [key, entry] : entries_) {
        const Sprite* s = entry.sprite.get();
        if (!s || !s->rasterised() || now - s->lastUsed() < frames) continue;
        // A handed-over picture still reports its full size here, so pictures living only in
        // textures are considered too.
        if (static_cast<size_t>(s->pixelWidth()) * static_cast<size_t>(s->pixelHeight()) * 4 < minBytes) continue;
        const size_t bytes = s->releasePixels();
        // The textures go only if the sprite gave something up. It is then waiting again, and the
        // next draw rasterises and uploads it afresh. A PNG returns 0 and keeps both its pixels
        // and its textures.
        if (bytes > 0) RenderTarget::releaseEverywhere(*s);
        freed += bytes;
    }
    return freed;
}

Sprite* SpriteCache::load(const std::filesystem::path& contentRoot, std::string_view path,
                          const SpriteRequest& request, std::string& error) {
    // A refused path is returned before the cache is touched, so it is neither stored nor counted
    // as a hit or miss.
    if (!isSafePicturePath(path, error)) return nullptr;
    // Normalising lets "art/./box.svg" and "art/box.svg" share one entry.
    const std::filesystem::path file = (contentRoot / std::filesystem::path(std::string(path))).lexically_normal();
    Key key{file.string(), request.rasterWidth, request.rasterHeight, request.pixelsPerUnit, request.pivot.x,
            request.pivot.y};
    if (auto it = entries_.find(key); it != entries_.end()) {
        ++hits_;
        // A stored failure comes back with its original message and a null sprite; for a success
        // the message is empty.
        error = it->second.error;
        return it->second.sprite.get();
    }
    ++misses_;
    // The entry is created before anything can fail, so each failure below is remembered in it.
    // The file is not read again for this key until clear.
    Entry& entry = entries_[key];
    auto fail = [&](std::string why) -> Sprite* {
        entry.error = std::string(path) + ": " + why;
        error = entry.error;
        return nullptr;
    };
    // Written as a negated comparison so that NaN is refused as well.
    if (!(request.pixelsPerUnit > 0.0f) || !std::isfinite(request.pixelsPerUnit))
        return fail("pixelsPerUnit must be above 0");
    if (request.rasterWidth < 0 || request.rasterHeight < 0 || request.rasterWidth > kMaxRasterSide ||
        request.rasterHeight > kMaxRasterSide)
        return fail("raster size out of range");

    std::vector<char> bytes;
    std::string why;
    if (!readFile(file, bytes, why)) return fail(why);
    if (endsWith(lower(path), ".svg")) {
        // Rasterised when first drawn (or read) at this size.
        int w = 0, h = 0;
        Vec2 native;
        if (!svgRasterSize(bytes, request, w, h, native, why)) return fail(why);
        // The document moves into the sprite, which needs it to make its pixels now and after each
        // release.
        entry.sprite = std::make_unique<Sprite>(std::string(path), std::move(bytes), w, h, native, request);
        error.clear();
        return entry.sprite.get();
    }
    SDL_Surface* raw = decodePng(bytes, why);
    if (!raw) return fail(why);
    // One pixel format for all PNGs, and the one textureOf requires for its streaming path on a
    // software renderer.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!pixels) return fail(std::string("cannot convert pixels: ") + SDL_GetError());
    const Vec2 native{static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
    entry.sprite = std::make_unique<Sprite>(std::string(path), pixels, native, request);
    error.clear();
    return entry.sprite.get();
}

// Reports the error on every failing call, including when the failure comes from the cache.
Sprite* loadSprite(World& world, std::string_view path, const SpriteRequest& request) {
    std::string error;
    Sprite* s = SpriteCache::shared().load(world.scenes().contentRoot(), path, request, error);
    if (!s) contentError(error);
    return s;
}

std::optional<Vec2> svgDeclaredSize(std::string_view document) {
    // Only the first 64 KiB are searched, which bounds the work on a large document; a root tag
    // ending beyond that counts as having no size.
    document = document.substr(0, 64 * 1024);
    size_t at = document.find("<svg");
    // Skips longer tag names that merely begin with "<svg": the next character must be whitespace
    // or '>'.
    while (at != std::string_view::npos && at + 4 < document.size() &&
           !std::isspace(static_cast<unsigned char>(document[at + 4])) && document[at + 4] != '>')
        at = document.find("<svg", at + 4);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t end = document.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = document.substr(at, end - at);
    const auto w = pixelLength(attribute(tag, "width"));
    const auto h = pixelLength(attribute(tag, "height"));
    // Two usable lengths win over the viewBox, which is then not even parsed.
    if (w && h) return Vec2{*w, *h};
    // viewBox="minX minY width height", separated by spaces or commas.
    std::string box(attribute(tag, "viewBox"));
    std::replace(box.begin(), box.end(), ',', ' ');
    float v[4] = {0, 0, 0, 0};
    const char* p = box.data();
    const char* last = box.data() + box.size();
    // from_chars does not skip leading blanks, so that is done by hand. Fewer than four numbers
    // means no size.
    for (float& value : v) {
        while (p < last && *p == ' ') ++p;
        auto [next, ec] = std::from_chars(p, last, value);
        if (ec != std::errc()) return std::nullopt;
        p = next;
    }
    if (!(v[2] > 0) || !(v[3] > 0) || !std::isfinite(v[2]) || !std::isfinite(v[3])) return std::nullopt;
    // The viewBox supplies the missing side by its aspect: width 50 with viewBox "0 0 200 100"
    // gives 50 x 25.
    if (w) return Vec2{*w, *w * v[3] / v[2]};
    if (h) return Vec2{*h * v[2] / v[3], *h};
    return Vec2{v[2], v[3]};
}

bool isSafePicturePath(std::string_view path, std::string& error) {
    if (path.empty() || path.size() > SpriteCache::kMaxPathLength) {
        error = "picture path empty or too long";
        return false;
    }
    const std::filesystem::path p{std::string(path)};
    // The leading slash and backslash are tested separately because is_absolute depends on the
    // platform's path rules.
    if (p.is_absolute() || path.front() == '/' || path.front() == '\\') {
        error = std::string(path) + ": picture paths are relative to the content folder";
        return false;
    }
    // Whole path components are compared, so "a..b.svg" is accepted while "art/../art/box.svg" is
    // refused, although it would end up inside the folder.
    for (const auto& part : p)
        if (part == "..") {
            error = std::string(path) + ": picture paths may not leave the content folder";
            return false;
        }
    // Compared in lower case, so "BOX.PNG" is accepted too.
    const std::string l = lower(path);
    if (!endsWith(l, ".svg") && !endsWith(l, ".png")) {
        error = std::string(path) + ": pictures are .svg or .png files";
        return false;
    }
    return true;
}

// Only the entries present are overwritten, so the others keep what the caller put in the request.
// On failure path and request may already be partly changed.
bool readSpriteReference(const nlohmann::json& j, std::string& path, SpriteRequest& request, std::string& err) {
    if (j.is_string()) {
        path = j.get<std::string>();
        return true;
    }
    if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) {
        err = "expected a picture path or {\"path\": ...}";
        return false;
    }
    path = j["path"].get<std::string>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (it.key() == "path") continue;
        if (it.key() == "size" && v.is_array() && v.size() == 2 && v[0].is_number_integer() &&
            v[1].is_number_integer()) {
            // Clamping before the cast keeps a huge number from wrapping to a plausible size. A
            // negative one becomes -1, which load refuses as out of range.
            request.rasterWidth = static_cast<int>(std::clamp<int64_t>(v[0].get<int64_t>(), -1, 1 << 20));
            request.rasterHeight = static_cast<int>(std::clamp<int64_t>(v[1].get<int64_t>(), -1, 1 << 20));
        } else if (it.key() == "pixelsPerUnit" && v.is_number()) {
            request.pixelsPerUnit = v.get<float>();
        } else if (it.key() == "pivot" && v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            request.pivot = {v[0].get<float>(), v[1].get<float>()};
        } else {
            // An unknown key is an error rather than ignored, so a misspelt "pivot" does not
            // silently leave the default.
            err = "sprite: bad or unknown entry \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

bool FieldCodec<Sprite*, void>::read(const nlohmann::json& j, Sprite*& out, LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    SpriteRequest request;
    std::string path;
    if (!readSpriteReference(j, path, request, err)) return false;
    // The failure goes back through err instead of being logged here, as loadSprite would do. A
    // malformed reference leaves out as it was, but a failed load sets it to nullptr.
    out = SpriteCache::shared().load(ctx.world().scenes().contentRoot(), path, request, err);
    return out != nullptr;
}
