/*
 * Builds sound clips and gives access to their samples, which sit in a shared ClipSampleStore
 * rather than in the clip. Copies of a clip therefore share one set of samples. Ready samples are
 * wrapped at once, while a deferred clip keeps a maker function and knows only its length and loop
 * until data() asks the store.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/ClipSampleStore.h"

namespace {
void checkChannels(int channels) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip: channels must be 1 or 2");
}
}  // namespace

std::vector<int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        // NaN and infinities become silence, since rounding them to an integer has no defined
        // result. Full scale is 32767 both ways: 0.5 gives 16384 and -1 gives -32767.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        out[i] = static_cast<int16_t>(std::lround(clamped * 32767.0f));
    }
    return out;
}

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels) {
    checkChannels(channels_);
    // Drops an incomplete last frame: 5 stereo samples become 4, which is 2 frames. The channel
    // check above must come first, as it rules out a division by zero.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels_));
    frames_ = static_cast<int64_t>(samples.size()) / channels_;
    ClipSamples held;
    held.floats = std::move(samples);
    store_ = std::make_shared<ClipSampleStore>(std::move(held));
}

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> pcm)
    : name_(std::move(name)), channels_(channels) {
    checkChannels(channels_);
    pcm.resize(pcm.size() - pcm.size() % static_cast<size_t>(channels_));
    frames_ = static_cast<int64_t>(pcm.size()) / channels_;
    ClipSamples held;
    held.pcm = std::move(pcm);
    store_ = std::make_shared<ClipSampleStore>(std::move(held));
}

AudioClip AudioClip::deferred(std::string name, int channels, int64_t frames, std::optional<LoopRegion> loop,
                              Maker make) {
    checkChannels(channels);
    AudioClip clip;
    clip.name_ = std::move(name);
    clip.channels_ = channels;
    clip.frames_ = std::max<int64_t>(0, frames);
    clip.store_ = std::make_shared<ClipSampleStore>(std::move(make), static_cast<size_t>(clip.frames_ * channels));
    // Needs frames_ to be set already, because the region is checked against the length.
    clip.setLoopRegion(loop);
    return clip;
}

bool AudioClip::isPrepared() const { return !store_ || store_->isReady(); }

std::shared_ptr<const ClipSamples> AudioClip::data() const {
    // An empty clip has no store; a shared empty set spares callers a null check.
    static const auto none = std::make_shared<const ClipSamples>();
    return store_ ? store_->get() : none;
}

void AudioClip::prepareAhead() const {
    if (store_) store_->prepareAhead();
}

std::vector<float> AudioClip::samples() const {
    const auto d = data();
    if (!d->isPcm()) return d->floats;
    std::vector<float> out(d->pcm.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = d->at(i);
    return out;
}

// An invalid region also clears the one set before, so a stored loop always lies within the clip
// and is never empty.
void AudioClip::setLoopRegion(std::optional<LoopRegion> region) {
    if (region && region->start >= 0 && region->start < region->end && region->end <= frames())
        loop_ = region;
    else
        loop_.reset();
}

LoopRegion AudioClip::repeatedPart() const { return loop_ ? *loop_ : LoopRegion{0, frames()}; }
