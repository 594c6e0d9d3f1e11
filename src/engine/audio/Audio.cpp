/*
 * Swaps the device that plays the mixer, while the mixer and its sources live on.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

Audio::Audio() = default;

Audio::~Audio() { closeDevice(); }

void Audio::openDevice(bool headless) {
    // The old device goes before the new one opens, so two never pull from the mixer together.
    device_.reset();
    if (!headless) device_ = SdlAudioDevice::open(mixer_);
    if (!device_) device_ = std::make_unique<NullAudioDevice>(mixer_);
}

void Audio::closeDevice() { device_.reset(); }

void Audio::advanceFrame() {
    if (device_) device_->advanceFrame();
}

bool Audio::isHeadless() const { return !device_ || device_->isHeadless(); }
