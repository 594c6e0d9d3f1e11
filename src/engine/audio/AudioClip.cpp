/*
 * Holds decoded samples and keeps them whole frames, with a loop region that is either valid or
 * absent.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    // Drops an incomplete last frame: 7 stereo samples become 6, so frames() times channels_
    // equals the sample count.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

void AudioClip::setLoopRegion(std::optional<LoopRegion> region) {
    if (region && region->start >= 0 && region->start < region->end && region->end <= frames())
        loop_ = region;
    else
        loop_.reset();
}

LoopRegion AudioClip::repeatedPart() const { return loop_ ? *loop_ : LoopRegion{0, frames()}; }
