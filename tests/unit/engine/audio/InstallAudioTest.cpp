#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace {

std::filesystem::path contentWithOneEffect() {
    const auto root = std::filesystem::temp_directory_path() / "luminata_install_audio";
    std::filesystem::create_directories(root / "audio" / "se");
    std::filesystem::create_directories(root / "audio" / "tables");
    std::ofstream(root / "audio" / "se" / "blip.json") << R"({"sustain": 0.5, "decay": 0})";
    std::ofstream(root / "audio" / "tables" / "field_se.json") << R"({"clips": [null, "se/blip"]})";
    return root;
}

// Headless, the mixer runs on the simulated clock: 800 samples a frame, however
// long the frame really took, so a clip ends on the same frame in every run.
TEST(InstallAudio, HeadlessAudioAdvancesOneFrameOfSamplesPerWorldFrame) {
    const auto root = contentWithOneEffect();
    World world;
    world.makeCurrent();
    Audio& audio = installAudio(world, root, true);
    EXPECT_TRUE(audio.isHeadless());
    EXPECT_EQ(world.services().find<Audio>(), &audio);
    ASSERT_NE(world.services().find<AudioLibrary>(), nullptr);
    const AudioClipPtr blip = audio.library().clip("se/blip");
    ASSERT_NE(blip, nullptr);
    ASSERT_NE(audio.library().table("field_se"), nullptr);
    EXPECT_EQ(audio.library().table("field_se")->at(1), blip);

    GameObject* o = world.createObject("Player");
    AudioSource& source = o->addComponent<AudioSource>();
    source.clip = blip;  // 0.5 s: 30 frames
    source.play();

    const DspSample start = audio.mixer().dspTime();
    for (int i = 0; i < 29; ++i) world.stepFrame();
    EXPECT_EQ(audio.mixer().dspTime() - start, 29 * 800);
    EXPECT_TRUE(source.isPlaying());
    world.stepFrame();
    EXPECT_FALSE(source.isPlaying());

    // Installing again (a second setup of the same world) must not drive it twice.
    EXPECT_EQ(&installAudio(world, root, true), &audio);
    const DspSample before = audio.mixer().dspTime();
    world.stepFrame();
    EXPECT_EQ(audio.mixer().dspTime() - before, 800);
    std::filesystem::remove_all(root);
}

}  // namespace
