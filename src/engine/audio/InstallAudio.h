#pragma once

#include <filesystem>

class Audio;
class World;

// Gives a world its sound. The first call makes the process's one Audio and loads
// every clip and clip table under `contentRoot`/audio (bad files are reported and
// skipped); later calls reuse it, loading again only for another content root.
// Opens the sound card, or the null device when `headless` (or when no card
// opens), registers the Audio and its AudioLibrary in world.services() (as
// "Audio" and "AudioLibrary"), and starts a world routine that advances the audio
// by one frame every frame. The Audio lives until the process ends.
Audio& installAudio(World& world, const std::filesystem::path& contentRoot, bool headless);

// Closes the sound card (at shutdown, before SDL quits); sources stay silent.
void shutdownAudio();
