/*
 * Gives a plain tile's own picture and picks an animated tile's current frame.
 */
#include "engine/tilemap/Tile.h"

const Tile& Tile::displayAt(const Tilemap&, Vec3Int) const { return *this; }

const Tile& Tile::frameAt(long long milliseconds) const {
    if (frames_.empty()) return *this;
    long long total = 0;
    for (auto& f : frames_) total += f.milliseconds;
    if (total <= 0) return *this;
    // Wraps the time into one cycle: with frames of 100 and 200 ms, 650 becomes 50, the first
    // frame.
    long long t = milliseconds % total;
    if (t < 0) t += total;
    for (auto& f : frames_) {
        if (t < f.milliseconds) return f.tile ? *f.tile : *this;
        t -= f.milliseconds;
    }
    return *this;
}
