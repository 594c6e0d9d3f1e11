#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/Instrument.h"
#include "engine/audio/TempoMap.h"

// One key press of a voice. Notes joined with `&` are one press: the pitch moves
// at each (tick offset, MIDI note) without a new attack.
struct SongNote {
    int64_t startTick = 0;
    int64_t releaseTick = 0;  // key up; the instrument's release follows
    int instrument = 0;
    int volume = 12;  // 0-15
    std::vector<std::pair<int64_t, int>> pitches;
};

struct SongVoice {
    char name = 'A';
    std::vector<SongNote> notes;
    int64_t endTick = 0;
};

// A song read from music text, in ticks, ready to render.
struct Song {
    std::map<int, Instrument> instruments;
    std::vector<SongVoice> voices;
    TempoMap tempo;
    int64_t endTick = 0;
    std::optional<int64_t> loopTick;
};
