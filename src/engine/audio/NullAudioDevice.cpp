/*
 * Pulls one frame of sound per call into a buffer sized once in the constructor, overwritten by
 * the next call.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"

NullAudioDevice::NullAudioDevice(Mixer& mixer)
    : mixer_(mixer), scratch_(static_cast<size_t>(kAudioSamplesPerFrame * kAudioOutputChannels)) {}

void NullAudioDevice::advanceFrame() { mixer_.mix(scratch_.data(), kAudioSamplesPerFrame); }
