#pragma once

#include <cstdint>

#include "engine/audio/Waveform.h"

// How a music voice sounds: the tone and its envelope. attack, decay and release
// are seconds; sustain is the level held (0-1) while the key is down.
struct Instrument {
    Waveform wave = Waveform::Square;
    double duty = 0.5;
    double attack = 0.002;
    double decay = 0.1;
    double sustain = 0.6;
    double release = 0.04;
    double volume = 1.0;
    double vibrato = 0.0;  // depth in semitones
    double vibratoRate = 5.0;
    double vibratoDelay = 0.0;  // seconds after the note starts
    double slide = 0.0;         // octaves per second from the note's start (drums)
    double lowPass = 0.0;       // cutoff in Hz; 0 is off
    uint32_t seed = 1;
};
