#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The samples of a clip, held one of two ways: floats (clips made in code) or
// 16-bit PCM (the game's songs and effects, at half the memory).
struct ClipSamples {
    static constexpr float kPcmScale = 1.0f / 32767.0f;

    std::vector<float> floats;
    std::vector<int16_t> pcm;

    bool isPcm() const { return floats.empty() && !pcm.empty(); }
    size_t size() const { return isPcm() ? pcm.size() : floats.size(); }
    size_t bytes() const { return floats.size() * sizeof(float) + pcm.size() * sizeof(int16_t); }
    float at(size_t i) const { return isPcm() ? static_cast<float>(pcm[i]) * kPcmScale : floats[i]; }
};

// Rounds [-1, 1] floats to 16-bit PCM (out-of-range and non-finite values clipped).
std::vector<int16_t> toPcm16(const std::vector<float>& samples);
