#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

// A stretch of PCM at the mixer's rate: mono or interleaved stereo floats, plus an
// optional loop region that a looping source repeats after playing up to its end.
struct LoopRegion {
    int64_t start = 0;  // first frame of the repeated part
    int64_t end = 0;    // one past its last frame
};

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int64_t frames() const { return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }
    double lengthSeconds() const { return dspSamplesToSeconds(frames()); }
    // Sample frames per second, so frames() / frequency() is the length in seconds.
    int frequency() const { return kAudioSampleRate; }
    const std::vector<float>& samples() const { return samples_; }

    // Frame `frame` of channel `channel`; mono clips answer the same for both.
    float sample(int64_t frame, int channel) const {
        return samples_[static_cast<size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
    }

    const std::optional<LoopRegion>& loopRegion() const { return loop_; }
    // Ignored (region cleared) unless 0 <= start < end <= frames().
    void setLoopRegion(std::optional<LoopRegion> region);

    // The part a looping source repeats: the loop region, or the whole clip.
    LoopRegion repeatedPart() const;

private:
    std::string name_;
    int channels_ = 1;
    std::vector<float> samples_;
    std::optional<LoopRegion> loop_;
};
