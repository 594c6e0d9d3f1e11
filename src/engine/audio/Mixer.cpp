/*
 * Mixes the sources into one stereo buffer and keeps the dsp clock, counted in frames. Control
 * calls only change a source's state under mutex_; mix() later acts on it, adds the clips and
 * one-shots together and moves the clock on. Sources live in reusable slots addressed by ids that
 * go stale once the source is destroyed, and calls with a stale id do nothing or return zero or
 * false. find(), mixSource() and mixClip() must run with mutex_ held.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {

// The slot sits in the low 32 bits and the generation in the high ones: slot 3, generation 2 gives
// 0x200000003.
MixerSourceId makeId(uint32_t index, uint32_t generation) {
    return (static_cast<uint64_t>(generation) << 32) | index;
}

// Negative, NaN and infinite gains become silence. There is no upper limit here, so a one-shot's
// scale may exceed 1.
float sanitizeGain(float g) { return std::isfinite(g) && g > 0.0f ? g : 0.0f; }

// Adds n frames of `src` (floats or 16-bit PCM, times `scale`) into stereo `dst`.
template <class T>
void addFrames(const T* src, int channels, float gain, float* dst, int n) {
    if (channels == 2) {
        // Adds to what is already in `dst`, so the buffer must be zeroed once before the first
        // source.
        for (int i = 0; i < 2 * n; ++i) dst[i] += static_cast<float>(src[i]) * gain;
    } else {
        for (int i = 0; i < n; ++i) {
            const float v = static_cast<float>(src[i]) * gain;
            dst[2 * i] += v;
            dst[2 * i + 1] += v;
        }
    }
}

// Adds up to `frames` frames of `clip` (whose samples are `data`) from `position`
// into `out` (or only moves on, when `out` is null); returns false once a
// non-looping clip has run out.
bool addClip(const AudioClip& clip, const ClipSamples& data, int64_t& position, bool loop, float gain, float* out,
             int frames) {
    // For a clip of 100 frames repeating 20 to 100, asking for 30 frames at position 90 takes 10
    // up to the end, jumps to 20, takes 20 more and leaves the position at 40. Frames before the
    // repeated part are thus heard once, as an intro.
    const LoopRegion repeated = clip.repeatedPart();
    const int channels = clip.channels();
    const bool pcm = data.isPcm();
    const float pcmGain = gain * ClipSamples::kPcmScale;
    int done = 0;
    while (done < frames) {
        const int64_t end = loop ? repeated.end : clip.frames();
        if (position >= end) {
            // An empty repeated part must end the clip here, as jumping back would loop forever
            // without filling a frame.
            if (!loop || repeated.end <= repeated.start) return false;
            position = repeated.start;
            continue;
        }
        const int n = static_cast<int>(std::min<int64_t>(frames - done, end - position));
        if (out && pcm)
            addFrames(data.pcm.data() + position * channels, channels, pcmGain, out + 2 * done, n);
        else if (out)
            addFrames(data.floats.data() + position * channels, channels, gain, out + 2 * done, n);
        position += n;
        done += n;
    }
    // A clip whose last frame exactly fills the buffer is reported as finished now, not one buffer
    // later.
    return loop || position < clip.frames();
}

}  // namespace

MixerSourceId Mixer::createSource() {
    std::lock_guard lock(mutex_);
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(sources_.size());
        sources_.emplace_back();
    }
    Source& s = sources_[index];
    // Raised on each reuse, so an id from the slot's former source no longer matches in find().
    const uint32_t generation = s.generation + 1;
    s = Source{};
    s.alive = true;
    s.generation = generation;
    return makeId(index, generation);
}

void Mixer::destroySource(MixerSourceId id) {
    std::lock_guard lock(mutex_);
    Source* s = find(id);
    if (!s) return;
    const uint32_t generation = s->generation;
    *s = Source{};
    // The generation outlives the reset because createSource() counts on from it; starting over
    // would let old ids match a new source.
    s->generation = generation;
    freeSlots_.push_back(static_cast<uint32_t>(id & 0xffffffffu));
}

// The pointer is good only while mutex_ stays held, since another thread may destroy the source or
// reuse its slot afterwards.
Mixer::Source* Mixer::find(MixerSourceId id) {
    const uint32_t index = static_cast<uint32_t>(id & 0xffffffffu);
    const uint32_t generation = static_cast<uint32_t>(id >> 32);
    if (index >= sources_.size()) return nullptr;
    Source& s = sources_[index];
    return s.alive && s.generation == generation ? &s : nullptr;
}

const Mixer::Source* Mixer::find(MixerSourceId id) const { return const_cast<Mixer*>(this)->find(id); }

// Stops and rewinds the source but leaves its pause flag and one-shots alone.
void Mixer::setClip(MixerSourceId id, std::shared_ptr<const AudioClip> clip) {
    // Made here, before the lock, so the device's thread never waits on a render;
    // held by the source from now on, so the library cannot let them go.
    std::shared_ptr<const ClipSamples> samples = clip ? clip->data() : nullptr;
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) {
        s->clip = std::move(clip);
        s->samples = std::move(samples);
        s->state = State::Stopped;
        s->position = 0;
    }
}

void Mixer::play(MixerSourceId id) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) {
        s->state = s->clip ? State::Scheduled : State::Stopped;
        // Starting now is a schedule for the current clock, so the next mix() begins the clip at
        // the first frame of its buffer.
        s->startAt = dspTime_;
        s->position = 0;
        s->paused = false;
    }
}

void Mixer::playScheduled(MixerSourceId id, DspSample at) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) {
        s->state = s->clip ? State::Scheduled : State::Stopped;
        // A time already past starts the clip from its beginning at the next mix(), not partway
        // in.
        s->startAt = at;
        s->position = 0;
        s->paused = false;
    }
}

void Mixer::stop(MixerSourceId id) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) {
        s->state = State::Stopped;
        s->position = 0;
        s->paused = false;
        s->oneShots.clear();
    }
}

void Mixer::pause(MixerSourceId id) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) {
        s->paused = true;
        // One-shots are held one by one, so one played after the pause still sounds while the
        // source's clip stays paused.
        for (OneShot& o : s->oneShots) o.held = true;
    }
}

void Mixer::unpause(MixerSourceId id) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) {
        s->paused = false;
        for (OneShot& o : s->oneShots) o.held = false;
    }
}

void Mixer::stopOneShots(MixerSourceId id) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) s->oneShots.clear();
}

void Mixer::setVolume(MixerSourceId id, float volume) {
    std::lock_guard lock(mutex_);
    // Sanitized first, because std::clamp would let NaN through and it would spoil the whole mix.
    if (Source* s = find(id)) s->volume = std::clamp(sanitizeGain(volume), 0.0f, 1.0f);
}

void Mixer::setLoop(MixerSourceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) s->loop = loop;
}

void Mixer::playOneShot(MixerSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || clip->frames() == 0) return;
    std::shared_ptr<const ClipSamples> samples = clip->data();
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) {
        // At the limit, the oldest one-shot gives way to the new one.
        if (s->oneShots.size() >= kMaxOneShotsPerSource) s->oneShots.erase(s->oneShots.begin());
        s->oneShots.push_back(OneShot{std::move(clip), std::move(samples), 0, sanitizeGain(volumeScale), false});
    }
}

float Mixer::volume(MixerSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    return s ? s->volume : 0.0f;
}

bool Mixer::loop(MixerSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    return s && s->loop;
}

bool Mixer::isPlaying(MixerSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    // A source still waiting for its scheduled start counts as playing.
    return s && s->state != State::Stopped && !s->paused;
}

bool Mixer::isPaused(MixerSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    return s && s->paused;
}

int64_t Mixer::playbackFrame(MixerSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    // Pausing leaves the state at Playing, so a paused clip still reports its place; a scheduled
    // or stopped one reports 0.
    return s && s->state == State::Playing ? s->position : 0;
}

int Mixer::soundingVoiceCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Source& s : sources_)
        if (s.alive) n += (s.state == State::Playing ? 1 : 0) + static_cast<int>(s.oneShots.size());
    return n;
}

DspSample Mixer::dspTime() const {
    std::lock_guard lock(mutex_);
    return dspTime_;
}

void Mixer::mixSource(Source& s, float* out, int frames) {
    if (!s.paused) mixClip(s, out, frames);
    // The predicate does the mixing as well: each one-shot not held is added to the buffer and
    // erased once it runs out. The source's volume is read at this point, so changing it also
    // affects one-shots already sounding.
    std::erase_if(s.oneShots, [&](OneShot& o) {
        return !o.held && !addClip(*o.clip, *o.samples, o.position, false, s.volume * o.scale, out, frames);
    });
}

void Mixer::mixClip(Source& s, float* out, int frames) {
    // With the clock at 1000 and 512 frames to mix, a start at 1100 gives offset 100: the clip
    // fills the last 412 frames, written from out + 200 as the buffer is stereo. A start at 1512
    // waits for the next buffer.
    if (s.state == State::Scheduled && s.startAt < dspTime_ + frames) {
        s.state = State::Playing;
        s.position = 0;
        const int offset = static_cast<int>(std::max<DspSample>(0, s.startAt - dspTime_));
        if (!addClip(*s.clip, *s.samples, s.position, s.loop, s.volume, out ? out + 2 * offset : nullptr, frames - offset))
            s.state = State::Stopped;
    } else if (s.state == State::Playing) {
        if (!addClip(*s.clip, *s.samples, s.position, s.loop, s.volume, out, frames)) s.state = State::Stopped;
    }
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    if (out) std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (Source& s : sources_)
        if (s.alive) mixSource(s, out, frames);
    // Clipped only after all sources are summed, so loud sources may still cancel each other out.
    if (out)
        for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // Moved last, since mixClip() needs the time of this buffer's first frame to place scheduled
    // starts.
    dspTime_ += frames;
}

// With no buffer, positions, scheduled starts and the clock move on just as if the frames had been
// heard.
void Mixer::advance(int frames) { mix(nullptr, frames); }
