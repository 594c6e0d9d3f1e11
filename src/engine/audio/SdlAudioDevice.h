#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

class Mixer;

// The sound card through SDL: its callback thread pulls each buffer from the mixer.
class SdlAudioDevice final : public AudioDevice {
public:
    // nullptr when no device opens (no sound card, dummy driver refused, ...).
    static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The device keeps its own pace.
    void advanceFrame() override {}
    bool isHeadless() const override { return false; }

private:
    SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}
    static void callback(void* self, uint8_t* stream, int bytes);

    Mixer& mixer_;
    uint32_t device_ = 0;
};
