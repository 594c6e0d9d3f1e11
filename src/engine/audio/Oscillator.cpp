/*
 * Turns a phase in [0, 1) into one waveform sample per call. A call reads the sample at the
 * current phase, then steps the phase by frequency over sample rate, so a pitch change keeps the
 * phase continuous. Square and saw are corrected near their jumps.
 */
#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioFormat.h"

namespace {
// Correction that rounds off a unit jump at phase 0 over one sample either side.
double blep(double t, double dt) {
    // At dt 0 neither branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

Oscillator::Oscillator(Waveform wave, uint32_t noiseSeed) : wave_(wave), seed_(noiseSeed) { reset(); }

void Oscillator::reset() {
    phase_ = 0.0;
    noiseState_ = seed_ * 2654435761u + 0x9E3779B9u;
    // Xorshift never leaves state 0, so that state is swapped for 1.
    if (noiseState_ == 0) noiseState_ = 1;
    noiseStep_ = -1;
    noiseValue_ = 0.0f;
}

uint32_t Oscillator::nextNoise() {
    // xorshift32: tiny, and the same numbers everywhere.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return noiseState_;
}

float Oscillator::next(double frequency, float duty) {
    const double dt = std::clamp(frequency, 0.0, kMaxFrequency) / kAudioSampleRate;
    const double t = phase_;
    double v = 0.0;
    switch (wave_) {
        case Waveform::Square: {
            const double d = std::clamp(static_cast<double>(duty), 0.01, 0.99);
            // t + 1 - d lies in [0.01, 2): taking off the whole 1 is exact, as fmod is.
            const double fall = t + 1.0 - d;
            // At phase 0 the first correction is -1, so the square passes through 0 halfway up its
            // rise; the second does this for the fall at d.
            v = (t < d ? 1.0 : -1.0) + blep(t, dt) - blep(fall >= 1.0 ? fall - 1.0 : fall, dt);
            break;
        }
        case Waveform::Saw:
            v = 2.0 * t - 1.0 - blep(t, dt);
            break;
        case Waveform::Triangle:
            v = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
            break;
        case Waveform::Sine:
            v = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Waveform::Noise: {
            const int step = static_cast<int>(t * 8.0);
            if (step != noiseStep_) {
                noiseStep_ = step;
                // The top 24 bits over 2^23 span [0, 2), shifted to [-1, 1).
                noiseValue_ = static_cast<float>(nextNoise() >> 8) / static_cast<float>(1u << 23) - 1.0f;
            }
            v = noiseValue_;
            break;
        }
    }
    phase_ += dt;
    // One subtraction is enough, since the frequency clamp keeps dt below 1.
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(v);
}
