/*
 * Moves the mixer's clock on the caller's own thread, once per call.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"

NullAudioDevice::NullAudioDevice(Mixer& mixer) : mixer_(mixer) {}

void NullAudioDevice::advanceFrame() { mixer_.advance(kAudioSamplesPerFrame); }
