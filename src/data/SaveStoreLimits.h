#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// The save store is untrusted: counts and texts read from it are bounded here,
// so a corrupted or edited store can never drive a huge allocation.
struct SaveStoreLimits {
    // Ten times the authored box; the list only grows from an earlier save.
    static constexpr int maxAllyEntries = 4000;
    // Far above the known skills, traits and growth values a monster can have.
    static constexpr int maxArrayLength = 256;
    // Player name, map name, history line.
    static constexpr size_t maxTextBytes = 1024;
};

// A stored count: negative reads as 0, and no more than `limit`.
inline int storedCount(int raw, int limit) { return std::clamp(raw, 0, limit); }

// A stored text cut to the limit at a character boundary (UTF-8).
inline std::string storedText(std::string text) {
    if (text.size() <= SaveStoreLimits::maxTextBytes) return text;
    size_t end = SaveStoreLimits::maxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}
