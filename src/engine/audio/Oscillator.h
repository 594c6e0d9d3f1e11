#pragma once

#include <cstdint>

#include "engine/audio/Waveform.h"

// One band-limited tone generator, shared by the effect synthesiser and the music
// voices. Square and saw smooth their jumps (so high notes do not alias into
// whistles); noise draws a new value eight times per period from its own seeded
// generator, so a lower frequency gives a darker noise and a seed always the same.
class Oscillator {
public:
    static constexpr double kMaxFrequency = 20000.0;

    Oscillator(Waveform wave, uint32_t noiseSeed);

    // Back to phase 0 and the first noise value of the seed.
    void reset();
    // The next sample in [-1, 1] at `frequency` Hz; duty is the high part of a
    // square's period, in (0, 1).
    float next(double frequency, float duty);

private:
    uint32_t nextNoise();

    Waveform wave_;
    uint32_t seed_;
    uint32_t noiseState_ = 1;
    double phase_ = 0.0;
    int noiseStep_ = -1;
    float noiseValue_ = 0.0f;
};
