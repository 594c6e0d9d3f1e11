/*
 * Two filters that shape a signal one sample at a time. setCutoff() only recomputes coefficients
 * and process() only moves the stored state, so a cutoff can change between samples without
 * resetting the sound.
 */
#include "engine/audio/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioFormat.h"

namespace {
constexpr double kMinCutoff = 10.0;
// Stays below half the sample rate, where the tangent in the low-pass would blow up.
constexpr double kMaxCutoff = 0.45 * kAudioSampleRate;
}  // namespace

void LowPassFilter::setCutoff(double hz, double resonance) {
    const double g = std::tan(std::numbers::pi * std::clamp(hz, kMinCutoff, kMaxCutoff) / kAudioSampleRate);
    // Damping runs from 2 at resonance 0 down to 0.1 at 0.95, never reaching 0.
    k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float LowPassFilter::process(float in) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return static_cast<float>(v2);
}

void HighPassFilter::setCutoff(double hz) {
    const double rc = 1.0 / (2.0 * std::numbers::pi * std::clamp(hz, kMinCutoff, kMaxCutoff));
    const double dt = 1.0 / kAudioSampleRate;
    a_ = rc / (rc + dt);
}

float HighPassFilter::process(float in) {
    // Under a constant input this shrinks by a_ each sample, fading to silence.
    lastOut_ = a_ * (lastOut_ + in - lastIn_);
    lastIn_ = in;
    return static_cast<float>(lastOut_);
}
