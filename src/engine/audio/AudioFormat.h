#pragma once

#include <cstdint>

// The one format the engine mixes in: 48 kHz, stereo, 32-bit float.
constexpr int kAudioSampleRate = 48000;
constexpr int kAudioOutputChannels = 2;
// Samples the mixer advances per simulated frame at 60 frames per second.
constexpr int kAudioSamplesPerFrame = kAudioSampleRate / 60;

// Dsp time is a count of sample frames since the mixer started.
using DspSample = int64_t;

inline double dspSamplesToSeconds(DspSample samples) { return static_cast<double>(samples) / kAudioSampleRate; }
DspSample dspSecondsToSamples(double seconds);
