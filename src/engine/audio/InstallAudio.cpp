#include "engine/audio/InstallAudio.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/object/World.h"

namespace {

struct Installed {
    std::unique_ptr<Audio> audio;
    std::filesystem::path loadedFrom;
    // Tells "nothing loaded yet" apart from a root that is an empty path.
    bool loaded = false;
};

Installed& installed() {
    static Installed s;
    return s;
}


}  // namespace

Audio& installAudio(World& world, const std::filesystem::path& contentRoot, bool headless) {
    Installed& s = installed();
    if (!s.audio) s.audio = std::make_unique<Audio>();
    Audio& audio = *s.audio;
    if (!s.loaded || s.loadedFrom != contentRoot) {
        audio.library().clear();
        audio.library().loadFolder(contentRoot / "audio");
        s.loadedFrom = contentRoot;
        s.loaded = true;
    }
    audio.openDevice(headless);

    const bool alreadyDriven = world.services().find<Audio>() != nullptr;
    world.services().add("Audio", &audio);
    world.services().add("AudioLibrary", &audio.library());
    // Each simulated frame's samples are mixed at the start of the routine phase,
    // so sounds started by the frame's updates are heard from this frame's samples
    // on; frames skipped while idle are mixed all at once, sample for sample.
    if (!alreadyDriven)
        world.addFrameTicker([&world](int64_t frames) {
            if (Audio* audio = world.services().find<Audio>())
                for (int64_t i = 0; i < frames; ++i) audio->advanceFrame();
        });
    return audio;
}

// The Audio itself stays, so the pointers held in world services remain valid.
void shutdownAudio() {
    if (Installed& s = installed(); s.audio) s.audio->closeDevice();
}
