/*
 * Keeps rendered strings in a list ordered by last use, with a map from key to list position for
 * lookup. A hit moves its entry to the front; a miss renders, adds an entry and then trims from
 * the back.
 */
#include "engine/ui/TextCache.h"

#include <SDL.h>

#include "engine/render/Sprite.h"
#include "engine/ui/FontLibrary.h"

TextCache& TextCache::shared() {
    static TextCache cache(FontLibrary::shared());
    return cache;
}

TextCache::TextCache(FontLibrary& fonts) : fonts_(fonts) {}

TextCache::~TextCache() = default;

const Sprite* TextCache::get(std::string_view text, int pixelSize) {
    if (text.empty()) return nullptr;
    pixelSize = FontLibrary::clampSize(pixelSize);
    std::string key = std::to_string(pixelSize);
    key.push_back('|');
    key.append(text);
    if (auto it = entries_.find(key); it != entries_.end()) {
        ++counts_.hits;
        it->second->frame = frame_;
        // splice moves the entry without invalidating iterators, so the map stays right.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->sprite.get();
    }
    ++counts_.misses;
    Entry entry;
    entry.key = key;
    entry.frame = frame_;
    if (SDL_Surface* pixels = fonts_.render(text, pixelSize)) {
        const Vec2 size{static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
        entry.bytes = static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h);
        entry.sprite = std::make_unique<Sprite>("text", pixels, size, SpriteRequest{});
    }
    // A failed render is stored too, with no sprite and 0 bytes, so it is not repeated while the
    // entry lasts.
    bytes_ += entry.bytes;
    lru_.push_front(std::move(entry));
    entries_[std::move(key)] = lru_.begin();
    const Sprite* made = lru_.front().sprite.get();
    // The new entry carries the current frame number, so trimming cannot remove it.
    trim();
    return made;
}

void TextCache::trim() {
    while (!lru_.empty() && (lru_.size() > kMaxEntries || bytes_ > kMaxBytes)) {
        Entry& old = lru_.back();
        if (old.frame == frame_) break;  // in use this frame (and so is everything newer)
        if (old.sprite && onDrop_) onDrop_(*old.sprite);
        bytes_ -= old.bytes;
        // Goes before pop_back(), which destroys the key.
        entries_.erase(old.key);
        lru_.pop_back();
    }
}

// Drops pictures used in this frame too, so pointers from get() end here.
void TextCache::clear() {
    for (Entry& e : lru_)
        if (e.sprite && onDrop_) onDrop_(*e.sprite);
    lru_.clear();
    entries_.clear();
    bytes_ = 0;
}
