#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

// A stretch of PCM at the mixer's rate: mono or interleaved stereo, plus an
// optional loop region that a looping source repeats after playing up to its end.
struct LoopRegion {
    int64_t start = 0;  // first frame of the repeated part
    int64_t end = 0;    // one past its last frame
};

// The samples of a clip, held one of two ways: floats (clips made in code) or
// 16-bit PCM (the game's songs and effects, at half the memory).
struct ClipSamples {
    static constexpr float kPcmScale = 1.0f / 32767.0f;

    std::vector<float> floats;
    std::vector<int16_t> pcm;

    bool isPcm() const { return floats.empty() && !pcm.empty(); }
    size_t size() const { return isPcm() ? pcm.size() : floats.size(); }
    float at(size_t i) const { return isPcm() ? static_cast<float>(pcm[i]) * kPcmScale : floats[i]; }
};

// Rounds [-1, 1] floats to 16-bit PCM (out-of-range and non-finite values clipped).
std::vector<int16_t> toPcm16(const std::vector<float>& samples);

class AudioClip {
public:
    using Maker = std::function<std::vector<int16_t>()>;

    AudioClip() = default;
    AudioClip(std::string name, int channels, std::vector<float> samples);
    AudioClip(std::string name, int channels, std::vector<int16_t> pcm);

    // A clip whose samples are made by `make` on first use, on whichever thread
    // asks first; its length and loop region are known at once. Whatever `make`
    // returns is cut or padded with silence to `frames`.
    static AudioClip deferred(std::string name, int channels, int64_t frames, std::optional<LoopRegion> loop,
                              Maker make);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    double lengthSeconds() const { return dspSamplesToSeconds(frames()); }
    // Sample frames per second, so frames() / frequency() is the length in seconds.
    int frequency() const { return kAudioSampleRate; }

    // Makes a deferred clip's samples now (the mixer asks before it plays them, so
    // its own thread never waits on a render). Does nothing once they are made.
    void prepare() const { (void)data(); }
    // Starts making a deferred clip's samples on a thread of its own, so that a
    // later prepare() finds them made, or waits only for the rest.
    void prepareAhead() const;
    bool isPrepared() const;
    // Every sample, made first when deferred.
    const ClipSamples& data() const;
    // A float copy of every sample (tools and tests).
    std::vector<float> samples() const;

    // Frame `frame` of channel `channel`; mono clips answer the same for both.
    float sample(int64_t frame, int channel) const {
        return data().at(static_cast<size_t>(frame * channels_ + (channels_ == 2 ? channel : 0)));
    }

    const std::optional<LoopRegion>& loopRegion() const { return loop_; }
    // Ignored (region cleared) unless 0 <= start < end <= frames().
    void setLoopRegion(std::optional<LoopRegion> region);

    // The part a looping source repeats: the loop region, or the whole clip.
    LoopRegion repeatedPart() const;

private:
    struct Store {
        std::mutex mutex;
        Maker make;
        size_t count = 0;  // samples the maker must give
        ClipSamples samples;
        std::atomic<bool> ready{false};
        std::atomic<bool> aheadStarted{false};
        // Last, so it goes first: its destructor waits for a render still running.
        std::future<void> ahead;
    };
    static const ClipSamples& makeNow(Store& store);

    std::string name_;
    int channels_ = 1;
    int64_t frames_ = 0;
    std::shared_ptr<Store> store_;
    std::optional<LoopRegion> loop_;
};
