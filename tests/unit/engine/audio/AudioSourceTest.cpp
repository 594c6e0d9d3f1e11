/*
 * Drives AudioSource components without a sound device and compares the mixed samples with the
 * clips they should come from. The fixture registers its Audio object and clip library as services
 * of a World, and loadScene then writes a small JSON scene to a temporary folder and loads it.
 * Each call of frame() steps the world and mixes 800 samples, so a test can work out which clip
 * position must be heard next. The last test runs a world that has no audio services at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AudioTestHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace {

// A screen's numbered sound list, as the game's components hold them.
struct ClipListHolder : Component {
    std::vector<AudioClipPtr> se;
};
// Nothing reads this constant; its initializer registers the type before any test runs, so scene
// files can name it and fill its list.
const auto holderRegistration = ComponentType<ClipListHolder>("TestClipListHolder").field("se", &ClipListHolder::se);

// No device: the test mixes by hand, one simulated frame (800 samples) at a time,
// and listens to what comes out.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        intro = rampClip(0.25f, 2000);
        // At 700 samples the loop is shorter than a frame of 800. It wraps inside the first frame,
        // and the next two frames start at its samples 100 and 200, the positions that several
        // tests expect.
        loopClip = rampClip(0.5f, 700);
        audio.library().add("bgm/intro", intro);
        audio.library().add("bgm/loop", loopClip);
        audio.library().add("se/beep", constantClip(0.1f, 400));
        // Slot 0 is empty, which shows whether a table keeps its numbering when a component takes
        // it over.
        audio.library().addTable("test_se", {nullptr, audio.library().clip("se/beep")});
        world.makeCurrent();
        // The services must be in place before a scene is loaded, because a source that plays on
        // awake is already playing when loadScene returns.
        world.services().add("Audio", &audio);
        world.services().add("AudioLibrary", &audio.library());
        // The test's name is part of the path, so tests running at the same time in separate
        // processes do not overwrite each other's scene.
        root = std::filesystem::temp_directory_path() /
               ("luminata_audio_source_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root / "scenes");
        world.scenes().setContentRoot(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    Scene* loadScene(const std::string& objectsJson) {
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before the next line loads it.
        std::ofstream(root / "scenes" / "AudioTest.json") << "{\"objects\": " << objectsJson << "}";
        return world.scenes().loadSceneNow("Scenes/AudioTest");
    }

    // The named object must exist and carry an AudioSource. The reference points into the world,
    // so it must not be used after the object is destroyed.
    AudioSource& sourceOf(const char* name) {
        GameObject* o = world.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<AudioSource>();
    }

    // One frame of the world, then its 800 samples; returns the left channel.
    std::vector<float> frame() {
        // The step comes before the mixing, so that a volume or clip changed between frames is
        // heard in the samples mixed right after.
        world.stepFrame();
        return mixLeft(audio.mixer(), kAudioSamplesPerFrame, kAudioSamplesPerFrame);
    }

    // Has to stay declared above world: members are destroyed in reverse order, so the world and
    // its sources go first, while the mixer they use still exists.
    Audio audio;  // outlives the world, as the installed one does
    World world;
    std::filesystem::path root;
    std::shared_ptr<AudioClip> intro;
    std::shared_ptr<AudioClip> loopClip;
};

TEST_F(AudioSourceTest, SceneFileSetsClipByNameLoopVolumeAndPlaysOnAwake) {
    ASSERT_NE(loadScene(R"([{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "bgm/loop", "loop": true, "volume": 0.5}]}])"),
              nullptr);
    AudioSource& music = sourceOf("Music");
    EXPECT_EQ(music.clip, loopClip);
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.isPlaying());
    const std::vector<float> out = frame();
    // Samples 699 and 700 lie on either side of the loop's seam: 700 must be clip sample 0 again
    // and 799 clip sample 99, all at half volume.
    for (int k : {0, 1, 699, 700, 799}) EXPECT_FLOAT_EQ(out[k], 0.5f * loopClip->sample(k % 700, 0)) << k;
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeTheSourceWaitsForPlay) {
    loadScene(R"([{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "bgm/loop", "playOnAwake": false}]}])");
    AudioSource& music = sourceOf("Music");
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(frame()[0], 0.0f);
    music.play();
    // The silent frame before play() did not move the position, so the clip starts at its first
    // sample.
    EXPECT_EQ(frame()[0], loopClip->sample(0, 0));
}

TEST_F(AudioSourceTest, BadClipNamesAreReportedAndTheRestLoads) {
    resetContentErrorCount();
    testing::internal::CaptureStderr();
    Scene* scene = loadScene(R"([
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "bgm/nope", "volume": 0.25}]},
        {"name": "Screen", "components": [{"type": "TestClipListHolder", "se": ["se/beep", "se/nope", null]}]},
        {"name": "Other", "components": [{"type": "TestClipListHolder", "se": "no_table"}]}])");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(scene, nullptr);
    // One error each for the unknown clip, the unknown list entry and the unknown table. The null
    // in the list is a valid empty slot and adds none.
    EXPECT_EQ(contentErrorCount(), 3);
    EXPECT_NE(log.find("AudioSource.clip: no clip named \"bgm/nope\""), std::string::npos) << log;
    EXPECT_NE(log.find("TestClipListHolder.se: [1]: no clip named \"se/nope\""), std::string::npos) << log;
    EXPECT_NE(log.find("no clip table named \"no_table\""), std::string::npos) << log;

    AudioSource& music = sourceOf("Music");
    EXPECT_EQ(music.clip, nullptr);
    // The bad clip name does not stop the component's other fields from being set.
    EXPECT_FLOAT_EQ(music.volume, 0.25f);
    EXPECT_FALSE(music.isPlaying());
    const auto& se = world.find("Screen")->getComponent<ClipListHolder>()->se;
    ASSERT_EQ(se.size(), 3u);
    EXPECT_EQ(se[0], audio.library().clip("se/beep"));
    // An unknown name leaves an empty slot and does not shorten the list, so the entries after it
    // would keep their numbers.
    EXPECT_EQ(se[1], nullptr);
    EXPECT_EQ(se[2], nullptr);
}

TEST_F(AudioSourceTest, AClipListMayNameATableAndKeepsItsNumbering) {
    // A string in place of an array names a whole table. Its empty slot 0 comes along, so the beep
    // is still number 1.
    loadScene(R"([{"name": "Screen", "components": [{"type": "TestClipListHolder", "se": "test_se"}]}])");
    const auto& se = world.find("Screen")->getComponent<ClipListHolder>()->se;
    ASSERT_EQ(se.size(), 2u);
    EXPECT_EQ(se[0], nullptr);
    EXPECT_EQ(se[1], audio.library().clip("se/beep"));
}

// The battle's music: the intro source plays now and the loop source is scheduled
// for "now + intro samples / intro frequency". The loop's first sample must follow
// the intro's last with nothing between and nothing doubled.
TEST_F(AudioSourceTest, ScheduledLoopTakesOverOnTheSampleAfterTheIntro) {
    loadScene(R"([
        {"name": "Main Camera Battle", "components": [{"type": "AudioSource", "clip": "bgm/intro", "playOnAwake": false}]},
        {"name": "Battle", "components": [{"type": "AudioSource", "clip": "bgm/loop", "loop": true, "playOnAwake": false}]}])");
    AudioSource& introSource = sourceOf("Main Camera Battle");
    AudioSource& loopSource = sourceOf("Battle");
    // Mixes 2400 samples first, so the scheduled start has to be counted from the current dspTime
    // and not from the beginning.
    for (int i = 0; i < 3; ++i) frame();

    introSource.play();
    // The cast makes this a floating-point division, which keeps the fraction of a second. At
    // 48000 Hz, 2000 frames put the start about 0.0417 s ahead.
    loopSource.playScheduled(audio.dspTime() + static_cast<double>(intro->frames()) / intro->frequency());
    EXPECT_TRUE(loopSource.isPlaying());  // waiting counts as playing

    std::vector<float> heard;
    // Five frames give 4000 samples: 2000 of intro, then two full passes of the loop and 600
    // samples of a third. The handover falls 400 samples into the third frame, so starting the
    // loop on a frame boundary would fail.
    for (int i = 0; i < 5; ++i) {
        const std::vector<float> f = frame();
        heard.insert(heard.end(), f.begin(), f.end());
    }
    for (int k = 0; k < 4000; ++k) {
        const float expected = k < 2000 ? intro->sample(k, 0) : loopClip->sample((k - 2000) % 700, 0);
        ASSERT_EQ(heard[static_cast<size_t>(k)], expected) << "sample " << k;
    }
    EXPECT_FALSE(introSource.isPlaying());
    EXPECT_TRUE(loopSource.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsScaleByVolumeTimesScaleOverTheClip) {
    loadScene(R"([{"name": "SE", "components": [{"type": "AudioSource", "clip": "bgm/loop", "loop": true, "volume": 0.2}]}])");
    AudioSource& source = sourceOf("SE");
    const AudioClipPtr beep = audio.library().clip("se/beep");
    source.playOneShot(beep, 3.0f);
    source.playOneShot(beep, 2.0f);
    const std::vector<float> out = frame();
    // Both one-shots sound together on top of the looping clip. Each adds source volume times clip
    // value times its scale, so the beeps contribute 0.2 * 0.1 * (3 + 2) = 0.1.
    EXPECT_FLOAT_EQ(out[0], 0.2f * loopClip->sample(0, 0) + 0.2f * 0.1f * 5.0f);
    EXPECT_FLOAT_EQ(out[399], 0.2f * loopClip->sample(399, 0) + 0.2f * 0.1f * 5.0f);
    // The beep has 400 samples, so 399 is its last and from 400 on the loop is alone.
    EXPECT_FLOAT_EQ(out[400], 0.2f * loopClip->sample(400, 0));
    source.playOneShot(nullptr, 1.0f);  // an empty slot of a clip list: nothing
    // The loop went on underneath: after 800 samples it stands at 800 - 700 = 100.
    EXPECT_FLOAT_EQ(frame()[0], 0.2f * loopClip->sample(100, 0));
}

TEST_F(AudioSourceTest, VolumeWrittenByAFadeIsHeardFromTheNextFrame) {
    loadScene(R"([{"name": "Music", "components": [{"type": "AudioSource", "clip": "bgm/loop", "loop": true}]}])");
    AudioSource& music = sourceOf("Music");
    EXPECT_FLOAT_EQ(frame()[0], loopClip->sample(0, 0));
    music.volume = 0.25f;  // a routine's fade step, written between frames
    // Only the level changes. The position runs on to sample 100, so a fade must not restart the
    // clip.
    EXPECT_FLOAT_EQ(frame()[0], 0.25f * loopClip->sample(100, 0));
    music.volume = 7.0f;  // out of range: full volume at most
    EXPECT_FLOAT_EQ(frame()[0], loopClip->sample(200, 0));
}

// A battle hides the field's objects; their music keeps its place and stays paused
// after they are shown again, until unpaused.
TEST_F(AudioSourceTest, HidingPausesAndShowingLeavesPausedUntilUnPause) {
    // playOnAwake is left out here, and the source plays as soon as the scene is loaded.
    loadScene(R"([{"name": "Main Camera", "components": [{"type": "AudioSource", "clip": "bgm/intro"}]}])");
    AudioSource& music = sourceOf("Main Camera");
    frame();
    GameObject* camera = world.find("Main Camera");
    camera->setActive(false);
    EXPECT_TRUE(music.isPaused());
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(frame()[0], 0.0f);
    camera->setActive(true);
    EXPECT_EQ(frame()[0], 0.0f);
    EXPECT_FALSE(music.isPlaying());
    music.unPause();
    EXPECT_TRUE(music.isPlaying());
    // Only the first frame moved the clip forward. The two silent frames, one hidden and one shown
    // but still paused, did not count, so it resumes at sample 800.
    EXPECT_EQ(frame()[0], intro->sample(800, 0));
}

TEST_F(AudioSourceTest, APausedSourceStillPlaysNewOneShots) {
    loadScene(R"([{"name": "GameController", "components": [{"type": "AudioSource", "clip": "bgm/loop", "loop": true}]}])");
    AudioSource& source = sourceOf("GameController");
    // Paused before any frame was mixed, so the loop is still at its first sample when it is
    // resumed below.
    source.pause();
    source.playOneShot(audio.library().clip("se/beep"), 1.0f);
    // The beep alone is heard, at 0.1. It ends within this frame and so adds nothing to the next
    // one.
    EXPECT_FLOAT_EQ(frame()[0], 0.1f);
    source.unPause();
    EXPECT_FLOAT_EQ(frame()[0], loopClip->sample(0, 0));
}

TEST_F(AudioSourceTest, StopThenPlayRestartsAndAssigningAnotherClipStopsTheOld) {
    loadScene(R"([{"name": "Music", "components": [{"type": "AudioSource", "clip": "bgm/intro"}]}])");
    AudioSource& music = sourceOf("Music");
    frame();
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(frame()[0], 0.0f);
    music.play();
    // Unlike a pause, stop gives up the position: the intro begins at sample 0 again and not at
    // 800.
    EXPECT_EQ(frame()[0], intro->sample(0, 0));
    music.clip = loopClip;  // a map change sets the clip, then plays it
    // The intro falls silent, but the new clip does not start by itself; it needs its own play().
    EXPECT_EQ(frame()[0], 0.0f);
    EXPECT_FALSE(music.isPlaying());
    music.play();
    EXPECT_EQ(frame()[0], loopClip->sample(0, 0));
}

TEST_F(AudioSourceTest, ACopyCarriesTheFieldsButHasItsOwnVoice) {
    loadScene(R"([{"name": "Music", "components": [{"type": "AudioSource", "clip": "bgm/intro", "volume": 0.5, "playOnAwake": false}]}])");
    AudioSource& original = sourceOf("Music");
    original.play();
    // Copied while the original is playing. The copy takes over playOnAwake as false too, so it
    // must not start on its own.
    GameObject* copy = world.instantiate(*world.find("Music"));
    AudioSource& twin = *copy->getComponent<AudioSource>();
    EXPECT_EQ(twin.clip, intro);
    EXPECT_FLOAT_EQ(twin.volume, 0.5f);
    EXPECT_FALSE(twin.isPlaying());
    twin.stop();
    // Stopping the copy must not reach the original's voice.
    EXPECT_TRUE(original.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesItsSource) {
    loadScene(R"([{"name": "Music", "components": [{"type": "AudioSource", "clip": "bgm/loop", "loop": true}]}])");
    AudioSource& music = sourceOf("Music");
    music.playOneShot(audio.library().clip("se/beep"), 1.0f);
    // The 400-sample beep ends within this frame, which leaves the endless loop as the voice that
    // destroying the object has to end.
    frame();
    world.destroy(world.find("Music"));
    EXPECT_EQ(frame()[0], 0.0f);
    // Silence alone could also come from a paused or muted voice; the count shows that none is
    // left sounding.
    EXPECT_EQ(audio.mixer().soundingVoiceCount(), 0);
}

TEST(AudioSourceWithoutSound, AWorldWithoutAudioKeepsFieldsAndStaysSilent) {
    // No Audio service is added to this world, so the calls below have no mixer to reach and must
    // simply do nothing.
    World world;
    world.makeCurrent();
    GameObject* o = world.createObject("Music");
    AudioSource& source = o->addComponent<AudioSource>();
    source.play();
    source.playOneShot(constantClip(0.5f, 10), 2.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    // Stepping the world updates the source as well, and that has to work without a mixer.
    world.stepFrame();
}

}  // namespace
