#pragma once

#include <memory>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Mixer.h"

class AudioDevice;

// The game's sound: one mixer, the device it plays through and the clip library.
// Sources made before a device opens stay silent and keep no time; the null device
// (headless, or no sound card) mixes exactly one simulated frame of samples per
// advanceFrame(), so timing is the same with and without sound.
class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the sound card, or the null device when headless or when the card does
    // not open. Calling it again replaces the device.
    void openDevice(bool headless);
    // Closes the device; the mixer, its sources and the library stay.
    void closeDevice();

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }
    AudioLibrary& library() { return library_; }
    const AudioLibrary& library() const { return library_; }

    // After every simulated frame: the null device mixes that frame's samples.
    void advanceFrame();
    // True until a real device plays.
    bool isHeadless() const;

    // Seconds of audio mixed since the mixer started: the clock for scheduled
    // starts ("now + the intro's length").
    double dspTime() const { return mixer_.dspTimeSeconds(); }

private:
    // Declared first so the device (whose thread calls the mixer) goes first.
    Mixer mixer_;
    AudioLibrary library_;
    std::unique_ptr<AudioDevice> device_;
};
