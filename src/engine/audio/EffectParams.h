#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/Waveform.h"

// The knobs of one synthesised sound effect. Times in seconds, frequencies in Hz,
// slides in octaves per second. content/audio/FORMAT.md describes each.
struct EffectParams {
    Waveform wave = Waveform::Square;
    double attack = 0.0;
    double sustain = 0.1;
    double punch = 0.0;
    double decay = 0.1;
    double frequency = 440.0;
    double minFrequency = 0.0;
    double slide = 0.0;
    double deltaSlide = 0.0;
    double vibratoDepth = 0.0;  // semitones
    double vibratoRate = 0.0;
    double arpeggio = 0.0;  // semitones, applied once at arpeggioAt
    double arpeggioAt = 0.0;
    double duty = 0.5;
    double dutySweep = 0.0;  // duty change per second
    double lowPass = 0.0;    // cutoff; 0 is off
    double lowPassSweep = 0.0;
    double resonance = 0.0;
    double highPass = 0.0;  // cutoff; 0 is off
    double highPassSweep = 0.0;
    double volume = 0.5;
    uint32_t seed = 1;
};

// The longest effect accepted, attack + sustain + decay.
constexpr double kMaxEffectSeconds = 10.0;

// Reads one effect object; unknown keys, wrong types and values out of range throw
// AudioContentError naming the key.
EffectParams effectParamsFromJson(const nlohmann::json& j);
