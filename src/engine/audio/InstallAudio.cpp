/*
 * Sets up one Audio shared by every world in the process and keeps it advancing with each world it
 * is installed in. A single static record holds the Audio and the root its library was loaded
 * from.
 */
#include "engine/audio/InstallAudio.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"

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

// Mixes each simulated frame's samples in the routine phase, so sounds started by
// the frame's updates are heard from this frame's samples on.
Routine advanceEveryFrame(World& world) {
    for (;;) {
        co_await nextFrame();
        if (Audio* audio = world.services().find<Audio>()) audio->advanceFrame();
    }
}

}  // namespace

Audio& installAudio(World& world, const std::filesystem::path& contentRoot, bool headless) {
    Installed& s = installed();
    if (!s.audio) s.audio = std::make_unique<Audio>();
    Audio& audio = *s.audio;
    if (!s.loaded || s.loadedFrom != contentRoot) {
        // Clearing first keeps clips of the previous root out of the new library.
        audio.library().clear();
        audio.library().loadFolder(contentRoot / "audio");
        s.loadedFrom = contentRoot;
        s.loaded = true;
    }
    audio.openDevice(headless);

    // Must be looked up before the add below, which would make it true. A second routine in the
    // same world would advance the audio twice a frame.
    const bool alreadyDriven = world.services().find<Audio>() != nullptr;
    world.services().add("Audio", &audio);
    world.services().add("AudioLibrary", &audio.library());
    if (!alreadyDriven) world.scheduler().start(advanceEveryFrame(world), nullptr);
    return audio;
}

// The Audio itself stays, so the pointers held in world services remain valid.
void shutdownAudio() {
    if (Installed& s = installed(); s.audio) s.audio->closeDevice();
}
