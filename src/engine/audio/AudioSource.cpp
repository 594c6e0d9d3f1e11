/*
 * Connects a scene object's editor fields to a source inside the world's Mixer. The control calls,
 * from play() to playOneShot(), first run attach(), which finds the Audio and creates the mixer
 * source when needed, then sync(), which sends changed fields, and only then give their command.
 * Queries never attach and answer false or 0 before that. lateUpdate() sends field changes made
 * between calls, and release() gives the mixer source back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<AudioSource>("AudioSource")
                              .field("clip", &AudioSource::clip)
                              .field("playOnAwake", &AudioSource::playOnAwake)
                              .field("loop", &AudioSource::loop)
                              .field("volume", &AudioSource::volume);
}  // namespace

// Copies only the editor fields. audio_ and source_ keep their defaults, so the copy creates a
// mixer source of its own and destroying one component cannot end the other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      playOnAwake(other.playOnAwake),
      loop(other.loop),
      volume(other.volume) {
    lateUpdateOnlyFollowsChanges();
}

AudioSource::~AudioSource() { release(); }

World* AudioSource::gameObjectWorld() const {
    World* own = gameObject().world();
    return own ? own : World::current();
}

bool AudioSource::attach() {
    if (audio_) return true;
    World* world = gameObjectWorld();
    audio_ = world ? world->services().find<Audio>() : nullptr;
    if (!audio_) return false;
    source_ = audio_->mixer().createSource();
    mixerClip_ = nullptr;
    // No clamped volume equals -1, so the next sync() is sure to send the volume. A null clip or a
    // false loop is not sent, which relies on a new mixer source starting that way.
    mixerVolume_ = -1.0f;
    mixerLoop_ = false;
    return true;
}

// Runs from both onDestroy() and the destructor; clearing audio_ makes the second call do nothing.
void AudioSource::release() {
    if (audio_) audio_->mixer().destroySource(source_);
    audio_ = nullptr;
    source_ = 0;
}

void AudioSource::sync() {
    Mixer& mixer = audio_->mixer();
    // Mixer::setClip() stops and rewinds the source even for the same clip, so it must be called
    // only on a real change.
    if (clip != mixerClip_) {
        mixerClip_ = clip;
        mixer.setClip(source_, clip);
    }
    // A volume of 1.7 is sent as 1.0 and NaN as 0. Were NaN kept, it would differ from
    // mixerVolume_ on every sync.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (v != mixerVolume_) {
        mixerVolume_ = v;
        mixer.setVolume(source_, v);
    }
    if (loop != mixerLoop_) {
        mixerLoop_ = loop;
        mixer.setLoop(source_, loop);
    }
}

void AudioSource::play() {
    if (!attach()) return;
    sync();
    audio_->mixer().play(source_);
}

void AudioSource::playScheduled(double dspTime) {
    if (!attach()) return;
    sync();
    audio_->mixer().playScheduled(source_, dspSecondsToSamples(dspTime));
}

void AudioSource::stop() {
    if (!attach()) return;
    sync();
    audio_->mixer().stop(source_);
}

void AudioSource::pause() {
    if (!attach()) return;
    sync();
    audio_->mixer().pause(source_);
}

void AudioSource::unPause() {
    if (!attach()) return;
    sync();
    audio_->mixer().unpause(source_);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !attach()) return;
    sync();
    audio_->mixer().playOneShot(source_, oneShot, volumeScale);
}

bool AudioSource::isPlaying() const { return audio_ && audio_->mixer().isPlaying(source_); }

bool AudioSource::isPaused() const { return audio_ && audio_->mixer().isPaused(source_); }

double AudioSource::time() const {
    return audio_ ? dspSamplesToSeconds(audio_->mixer().playbackFrame(source_)) : 0.0;
}

void AudioSource::awake() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // Does not attach: a source never used has nothing to pause.
    if (!audio_) return;
    audio_->mixer().pause(source_);
    audio_->mixer().stopOneShots(source_);
}

void AudioSource::onDestroy() { release(); }

void AudioSource::lateUpdate() {
    if (audio_) sync();
}
