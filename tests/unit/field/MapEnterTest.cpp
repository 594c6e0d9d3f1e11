/*
 * Checks what entering a map does to the music source, the recorded scene name and the banner
 * routine, by running MapEnter inside a real World. SetUp builds the lasting camera scene; the
 * tests then add map scenes with enter(), step frames so that the entry takes effect, and read
 * SysDB, gc and music. SysDB is global, so it is reset before and after each test. The closing
 * table calls MapEnter::musicNumber directly, without a world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/SysDB.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/GameController.h"
#include "field/MapEnter.h"

namespace {

AudioClipPtr tone(const char* name) {
    return std::make_shared<const AudioClip>(name, 1, std::vector<float>(48000 * 4, 0.1f));
}

// The camera scene with its music source and a field controller with a music
// table of ten clips, on the null sound device.
struct MapEntry : ::testing::Test {
    // Declared before world so that it is destroyed after it: world's services hold pointers to
    // this object and its library.
    Audio audio;
    World world;
    Scene* cameraScene = nullptr;
    GameObject* player = nullptr;
    AudioSource* music = nullptr;
    GameController* gc = nullptr;

    void SetUp() override {
        SysDB.reset();
        audio.openDevice(true);
        world.makeCurrent();
        world.services().add("Audio", &audio);
        world.services().add("AudioLibrary", &audio.library());
        cameraScene = world.scenes().createScene("MainCamera");
        player = world.createObject("Player", cameraScene);
        music = &world.createObject("Main Camera", cameraScene)->addComponent<AudioSource>();
        music->playOnAwake = false;
        music->loop = true;
        world.createObject("mapNameWin", cameraScene);
        gc = &world.createObject("GameController", cameraScene)->addComponent<GameController>();
        // All ten clips share one name, but the tests compare pointers, so they stay distinct.
        // Valid indexes are 0 to 9.
        for (int i = 0; i < 10; ++i) gc->BGM.push_back(tone("song"));
        frames(1);
    }
    void TearDown() override { SysDB.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.stepFrame();
            audio.advanceFrame();
        }
    }
    // A map scene with its "Grid", made the active scene as the field does.
    MapEnter& enter(const char* name, int bgm, int special = 0) {
        Scene* map = world.scenes().createScene(name);
        world.scenes().setActiveScene(map);
        auto& e = world.createObject("Grid", map)->addComponent<MapEnter>();
        e.BGM = bgm;
        e.special = special;
        return e;
    }
    void leave(const char* name) {
        // Unloading is asynchronous; the frame stepped after it lets it finish before the same
        // name is entered again.
        world.scenes().unloadSceneAsync(world.scenes().getSceneByName(name));
        frames(1);
    }
    const AudioClipPtr& song(int m) { return gc->BGM[static_cast<size_t>(m)]; }
};

TEST_F(MapEntry, RecordsTheMapStartsTheBannerAndItsMusic) {
    enter("Village1", 3);
    frames(1);
    EXPECT_EQ(SysDB.sceneName, "Village1");
    EXPECT_NE(gc->map, 0u) << "the banner routine runs";
    EXPECT_EQ(music->clip, song(3));
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(MapEntry, ReenteringWithTheSameMusicDoesNotRestartIt) {
    enter("Village1", 3);
    frames(60);
    leave("Village1");
    const double before = music->time();
    // A restart would put the time near zero, so the comparison below proves something only once
    // the song is well under way.
    ASSERT_GT(before, 0.5);
    MapEnter& again = enter("Village1", 3);
    frames(1);
    EXPECT_FALSE(again.rePlay);
    EXPECT_GE(music->time(), before) << "it went on from where it was";
    enter("House1", 4);
    frames(1);
    EXPECT_EQ(music->clip, song(4));
    EXPECT_LT(music->time(), 0.1) << "another map's music starts from the top";
}

TEST_F(MapEntry, NoMusicNumberSilencesTheMap) {
    enter("Village1", 3);
    frames(5);
    enter("Cave1", -1);
    frames(1);
    EXPECT_EQ(music->clip, nullptr);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(MapEntry, TheOpeningKeepsMusicAndBannerOff) {
    SysDB.bgmOff = true;
    enter("Village1", 3);
    frames(1);
    EXPECT_EQ(music->clip, nullptr);
    EXPECT_EQ(SysDB.sceneName, "Village1") << "the map is still recorded";
}

TEST_F(MapEntry, ANumberPastTheMusicTableChangesNothing) {
    enter("Village1", 3);
    frames(2);
    // 42 lies past the ten clips; unlike -1, which clears the clip, it leaves the running song
    // alone.
    enter("Odd", 42);
    frames(1);
    EXPECT_EQ(music->clip, song(3));
}

TEST_F(MapEntry, PositionMapsChooseByWhereThePlayerStands) {
    player->setPosition({0, 40, 0});
    // Kind 1 picks by position and so overrides the -1 that would otherwise silence the map: y 40
    // is above 30, giving song 6.
    MapEnter& dark = enter("Cave2", -1, 1);
    frames(1);
    EXPECT_EQ(music->clip, song(6));
    player->setPosition({0, 0, 0});
    dark.bgm();  // fast travel moved the player
    EXPECT_EQ(music->clip, song(5));
}

struct MusicCase {
    int special;
    Vec2 at;
    int music;
};

class PositionMusic : public ::testing::TestWithParam<MusicCase> {};

TEST_P(PositionMusic, Table) {
    const MusicCase& c = GetParam();
    // The map's own number is fixed at 7, which no position rule in the table yields, so a 7 means
    // that no rule applied.
    EXPECT_EQ(MapEnter::musicNumber(c.special, 7, c.at), c.music);
}

// The pairs straddle each limit. For kind 1, y 30.5 or x -47.5 gives 6 while exactly 30 or -47
// still gives 5; for kind 2, -32 itself already gives 6, and for kind 3, 100 itself does.
INSTANTIATE_TEST_SUITE_P(
    Maps, PositionMusic,
    ::testing::Values(MusicCase{0, {0, 0}, 7}, MusicCase{4, {0, 0}, 7},  // plain maps (and unknown kinds)
                      MusicCase{1, {0, 30.5f}, 6}, MusicCase{1, {-47.5f, 0}, 6}, MusicCase{1, {0, 30}, 5},
                      MusicCase{1, {-47, 0}, 5},                           // the dark map
                      MusicCase{2, {0, -31.9f}, 1}, MusicCase{2, {0, -32}, 6},
                      MusicCase{3, {0, 99.9f}, 9}, MusicCase{3, {0, 100}, 6}));

}  // namespace
