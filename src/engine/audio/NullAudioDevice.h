#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

class Mixer;

// Silence with the real device's timing: each simulated frame moves the mixer on
// by exactly 48000 / 60 samples without making them, so scheduled starts, clip
// ends and the dsp time run as they would with sound.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer);
    void advanceFrame() override;
    bool isHeadless() const override { return true; }

private:
    Mixer& mixer_;
};
