#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

// Names one source of the mixer; stale ids (of destroyed sources) are ignored.
using MixerSourceId = uint64_t;

// Our own mixer: every sound source, its main clip and its overlapping one-shots
// are summed here into one 48 kHz stereo float stream. The clock is the number of
// frames mixed so far (the dsp time); a scheduled start lands on its exact frame.
// Every call locks, so the device's thread may mix while the game thread plays.
class Mixer {
public:
    static constexpr size_t kMaxOneShotsPerSource = 256;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    MixerSourceId createSource();
    // Silences the source at once, one-shots included.
    void destroySource(MixerSourceId id);

    // Changing the clip stops the source.
    void setClip(MixerSourceId id, std::shared_ptr<const AudioClip> clip);
    // From the start of the clip, at the next frame mixed.
    void play(MixerSourceId id);
    // From the start of the clip at dsp frame `at`; a time already past starts at
    // the next frame mixed.
    void playScheduled(MixerSourceId id, DspSample at);
    // Stops the clip and the source's one-shots.
    void stop(MixerSourceId id);
    // A paused source keeps its place, and the one-shots sounding when it paused
    // keep theirs, until unpaused. One-shots started while paused play at once.
    void pause(MixerSourceId id);
    void unpause(MixerSourceId id);
    // Silences the one-shots alone; the clip plays on.
    void stopOneShots(MixerSourceId id);
    // Clamped to [0, 1]; applies at once to the clip and the one-shots.
    void setVolume(MixerSourceId id, float volume);
    // A looping source repeats its clip's loop region (or the whole clip) for ever.
    void setLoop(MixerSourceId id, bool loop);
    // Mixes `clip` once over whatever the source plays, at volume x volumeScale.
    // Any number may overlap; each ends by itself. Past kMaxOneShotsPerSource the
    // oldest is dropped, so a runaway caller cannot grow the mix without bound.
    void playOneShot(MixerSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale);

    float volume(MixerSourceId id) const;
    bool loop(MixerSourceId id) const;
    // Playing or waiting for its scheduled start, and not paused.
    bool isPlaying(MixerSourceId id) const;
    bool isPaused(MixerSourceId id) const;
    // Frame of the clip that will be mixed next (0 before it starts).
    int64_t playbackFrame(MixerSourceId id) const;
    // Main clips playing plus one-shots, over all sources.
    int soundingVoiceCount() const;

    DspSample dspTime() const;
    double dspTimeSeconds() const { return dspSamplesToSeconds(dspTime()); }

    // Writes `frames` interleaved stereo frames and advances the dsp time by them.
    void mix(float* out, int frames);
    // What mix() does to every source and the clock, without making the samples
    // (for a device that would throw them away).
    void advance(int frames);

private:
    enum class State { Stopped, Scheduled, Playing };

    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<const ClipSamples> samples;
        int64_t position = 0;
        float scale = 1.0f;
        bool held = false;  // sounding when the source paused
    };

    struct Source {
        bool alive = false;
        uint32_t generation = 0;
        std::shared_ptr<const AudioClip> clip;
        // Held from setClip on: what the device's thread reads, never made or
        // freed there.
        std::shared_ptr<const ClipSamples> samples;
        State state = State::Stopped;
        DspSample startAt = 0;
        int64_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        std::vector<OneShot> oneShots;
    };

    Source* find(MixerSourceId id);
    const Source* find(MixerSourceId id) const;
    void mixSource(Source& source, float* out, int frames);
    void mixClip(Source& source, float* out, int frames);

    mutable std::mutex mutex_;
    std::vector<Source> sources_;
    std::vector<uint32_t> freeSlots_;
    DspSample dspTime_ = 0;
};
