/*
 * Turns tempo changes into segments sorted by tick, each storing the seconds elapsed at its start,
 * so a lookup needs one search and no walk through earlier changes.
 */
#include "engine/audio/TempoMap.h"

#include <algorithm>

TempoMap::TempoMap(std::vector<TempoChange> changes) {
    // Stable, so changes at one tick keep their listed order and the last can overwrite the
    // others.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    int64_t tick = 0;
    double tempo = kDefaultTempo;
    double seconds = 0.0;
    for (const TempoChange& c : changes) {
        if (!segments_.empty() && segments_.back().tick == c.tick) {
            segments_.back().tempo = c.quartersPerMinute;
        } else {
            // The stretch up to this change ran at the previous tempo: 1920 ticks at 120 take 1
            // second.
            seconds += static_cast<double>(c.tick - tick) * 60.0 / (tempo * kTicksPerQuarter);
            segments_.push_back(Segment{c.tick, c.quartersPerMinute, seconds});
            tick = c.tick;
        }
        tempo = c.quartersPerMinute;
    }
}

const TempoMap::Segment* TempoMap::segmentAt(int64_t tick) const {
    // Finds the first segment after the tick, so a tick exactly on a change already has the new
    // tempo.
    auto it = std::upper_bound(segments_.begin(), segments_.end(), tick,
                               [](int64_t t, const Segment& s) { return t < s.tick; });
    return it == segments_.begin() ? nullptr : &*std::prev(it);
}

double TempoMap::seconds(int64_t tick) const {
    const Segment* s = segmentAt(tick);
    if (!s) return static_cast<double>(tick) * 60.0 / (kDefaultTempo * kTicksPerQuarter);
    return s->secondsAtTick + static_cast<double>(tick - s->tick) * 60.0 / (s->tempo * kTicksPerQuarter);
}

double TempoMap::tempoAt(int64_t tick) const {
    const Segment* s = segmentAt(tick);
    return s ? s->tempo : kDefaultTempo;
}
