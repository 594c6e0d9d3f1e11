#pragma once

#include "engine/audio/AudioClipField.h"
#include "engine/audio/Mixer.h"
#include "engine/object/Component.h"

class Audio;
class World;

// A sound source on a scene object: one clip (music, a jingle) with play, a play
// scheduled on the dsp clock, stop, pause, volume and loop, plus any number of
// one-shots mixed over it. The editor fields may be written at any time; the
// mixer takes them at the next call on the source or at the end of the frame.
//
// Hiding the object pauses the source (one-shots sounding are dropped); showing it
// again leaves it paused until unPause() or play(), so a hidden field's music
// keeps its place through a battle.
class AudioSource : public Component {
public:
    AudioSource() { lateUpdateOnlyFollowsChanges(); }
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Editor fields.
    AudioClipPtr clip;
    bool playOnAwake = true;  // plays `clip` when the object first becomes active
    bool loop = false;
    float volume = 1.0f;  // 0-1

    // From the start of the clip.
    void play();
    // From the start of the clip at `dspTime` seconds of the Audio's clock
    // (Audio::dspTime()); a time already past starts at once.
    void playScheduled(double dspTime);
    void stop();
    void pause();
    void unPause();
    // Plays `oneShot` once over whatever sounds, at volume x volumeScale (which may
    // be above 1). Overlapping one-shots all sound.
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    // Playing, or waiting for a scheduled start; false while paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    double time() const;

protected:
    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    // Finds the world's Audio on first use; false when the world has no sound.
    bool attach();
    World* gameObjectWorld() const;
    // Hands changed editor fields to the mixer.
    void sync();
    void release();

    Audio* audio_ = nullptr;
    MixerSourceId source_ = 0;
    AudioClipPtr mixerClip_;
    float mixerVolume_ = -1.0f;
    bool mixerLoop_ = false;
};
