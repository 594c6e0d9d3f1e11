/*
 * Opens the default output and lets SDL's audio thread call the mixer for each buffer. The mixer
 * is held by reference and must outlive the device. A successful subsystem start is paired with
 * one quit, in open if no device opens, otherwise in the destructor.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debugLog(std::string("audio: no audio subsystem, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioOutputChannels;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the card wants, so the mixer
    // always runs at its own rate.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // The destructor skips a device_ of 0, so the subsystem has to be released here.
    if (device->device_ == 0) {
        debugLog(std::string("audio: no audio device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; callbacks start only now.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        // Closing first stops the callback, which uses this object through userdata.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * kAudioOutputChannels);
    device->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}
