#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

inline std::shared_ptr<const AudioClip> constantClip(float value, int64_t frames, int channels = 1) {
    return std::make_shared<const AudioClip>(
        "constant", channels, std::vector<float>(static_cast<size_t>(frames * channels), value));
}

// Every frame a different value (base + frame / 65536), so a sample heard tells
// exactly which frame of which clip it came from.
inline std::shared_ptr<AudioClip> rampClip(float base, int64_t frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = base + static_cast<float>(i) / 65536.0f;
    return std::make_shared<AudioClip>("ramp", 1, std::move(s));
}

// Mixes `frames` frames in blocks of `block` (the last one shorter) and returns
// the left channel, checking on the way that both channels agree.
inline std::vector<float> mixLeft(Mixer& mixer, int frames, int block) {
    std::vector<float> left;
    std::vector<float> buffer;
    while (static_cast<int>(left.size()) < frames) {
        const int n = std::min(block, frames - static_cast<int>(left.size()));
        buffer.assign(static_cast<size_t>(2 * n), -9.0f);
        mixer.mix(buffer.data(), n);
        for (int i = 0; i < n; ++i) left.push_back(buffer[2 * i] == buffer[2 * i + 1] ? buffer[2 * i] : -99.0f);
    }
    return left;
}

// Both channels of `frames` frames mixed in one go.
inline std::vector<float> mixStereo(Mixer& mixer, int frames) {
    std::vector<float> buffer(static_cast<size_t>(2 * frames));
    mixer.mix(buffer.data(), frames);
    return buffer;
}
