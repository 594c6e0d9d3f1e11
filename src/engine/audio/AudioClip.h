#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/ClipSamples.h"

// A stretch of PCM at the mixer's rate: mono or interleaved stereo, plus an
// optional loop region that a looping source repeats after playing up to its end.
class ClipSampleStore;

struct LoopRegion {
    int64_t start = 0;  // first frame of the repeated part
    int64_t end = 0;    // one past its last frame
};

class AudioClip {
public:
    using Maker = std::function<std::vector<int16_t>()>;

    AudioClip() = default;
    AudioClip(std::string name, int channels, std::vector<float> samples);
    AudioClip(std::string name, int channels, std::vector<int16_t> pcm);

    // A clip whose samples are made by `make` on first use, on whichever thread
    // asks first; its length and loop region are known at once. Whatever `make`
    // returns is cut or padded with silence to `frames`. A budget that counts the
    // clip (the library's, for songs) may let the samples go while no one holds
    // them; `make` then makes them again when they are next asked for.
    static AudioClip deferred(std::string name, int channels, int64_t frames, std::optional<LoopRegion> loop,
                              Maker make);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    double lengthSeconds() const { return dspSamplesToSeconds(frames()); }
    // Sample frames per second, so frames() / frequency() is the length in seconds.
    int frequency() const { return kAudioSampleRate; }

    // Makes a deferred clip's samples now. Does nothing once they are made.
    void prepare() const { (void)data(); }
    // Starts making a deferred clip's samples on a thread of its own, so that a
    // later data() finds them made, or waits only for the rest; they are kept
    // from the budget until then.
    void prepareAhead() const;
    bool isPrepared() const;
    // Every sample, made first when deferred. The samples stay while the pointer
    // is held, whatever the budget does (the mixer holds them while it plays).
    std::shared_ptr<const ClipSamples> data() const;
    // A float copy of every sample (tools and tests).
    std::vector<float> samples() const;

    // Frame `frame` of channel `channel`; mono clips answer the same for both.
    float sample(int64_t frame, int channel) const {
        return data()->at(static_cast<size_t>(frame * channels_ + (channels_ == 2 ? channel : 0)));
    }

    const std::optional<LoopRegion>& loopRegion() const { return loop_; }
    // Ignored (region cleared) unless 0 <= start < end <= frames().
    void setLoopRegion(std::optional<LoopRegion> region);

    // The part a looping source repeats: the loop region, or the whole clip.
    LoopRegion repeatedPart() const;

    // For the budget that counts the clip (null for an empty clip).
    const std::shared_ptr<ClipSampleStore>& sampleStore() const { return store_; }

private:
    std::string name_;
    int channels_ = 1;
    int64_t frames_ = 0;
    std::shared_ptr<ClipSampleStore> store_;
    std::optional<LoopRegion> loop_;
};
