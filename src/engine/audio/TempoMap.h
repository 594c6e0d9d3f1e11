#pragma once

#include <cstdint>
#include <vector>

struct TempoChange {
    int64_t tick = 0;
    double quartersPerMinute = 120.0;
};

// Converts song ticks to seconds. Tempo (quarter notes per minute) changes at
// given ticks and holds until the next change; before the first it is 120.
class TempoMap {
public:
    static constexpr int64_t kTicksPerQuarter = 960;
    static constexpr double kDefaultTempo = 120.0;

    TempoMap() = default;
    // In any order; of changes at the same tick the one listed last wins.
    explicit TempoMap(std::vector<TempoChange> changes);

    double seconds(int64_t tick) const;
    double tempoAt(int64_t tick) const;

private:
    struct Segment {
        int64_t tick;
        double tempo;
        double secondsAtTick;
    };
    const Segment* segmentAt(int64_t tick) const;

    std::vector<Segment> segments_;
};
