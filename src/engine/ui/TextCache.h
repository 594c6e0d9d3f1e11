#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class FontLibrary;
class Sprite;

// Rendered strings by (pixel size, text), white on clear so any tint or fade is a
// draw-time colour and never a new render. A static screen full of text renders
// nothing after its first frame. Least recently used strings go first once the
// cache passes its bounds.
class TextCache {
public:
    static constexpr size_t kMaxEntries = 4096;
    static constexpr size_t kMaxBytes = 64u * 1024u * 1024u;

    struct Counts {
        uint64_t hits = 0;
        uint64_t misses = 0;
        double hitRate() const { return hits + misses == 0 ? 0.0 : static_cast<double>(hits) / (hits + misses); }
    };

    static TextCache& shared();

    explicit TextCache(FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The picture of `text` at `pixelSize`; nullptr for an empty text or no font.
    // It stays valid until the next newFrame(): what a frame uses is never dropped
    // during that frame, even past the bounds.
    const Sprite* get(std::string_view text, int pixelSize);
    void newFrame() { ++frame_; }

    const Counts& counts() const { return counts_; }
    void resetCounts() { counts_ = {}; }
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    void clear();

    // Told about each picture just before it is dropped, so whoever made a texture
    // of it can let the texture go.
    void setDropListener(std::function<void(const Sprite&)> listener) { onDrop_ = std::move(listener); }

private:
    struct Entry {
        std::string key;
        std::unique_ptr<Sprite> sprite;  // null when the text draws nothing
        size_t bytes = 0;
        uint64_t frame = 0;  // last frame it was used in
    };
    void trim();

    FontLibrary& fonts_;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    Counts counts_;
    std::function<void(const Sprite&)> onDrop_;
};
