#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestHelpers.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicText.h"
#include "engine/audio/SongRenderer.h"

namespace {

constexpr int64_t kFrames = 1000;
constexpr size_t kSongBytes = kFrames * sizeof(int16_t);

// Songs "a" to "e": every sample of song k is 1000 * (k + 1), so a mixed sample
// tells which song's buffer it came from; each counts its renders.
class SongBudget : public ::testing::Test {
protected:
    static constexpr const char* kNames = "abcde";

    SongBudget() {
        for (int k = 0; kNames[k]; ++k) {
            auto count = renders[k] = std::make_shared<std::atomic<int>>(0);
            const auto value = static_cast<int16_t>(1000 * (k + 1));
            library.add(std::string(1, kNames[k]),
                        std::make_shared<const AudioClip>(AudioClip::deferred(
                            std::string(1, kNames[k]), 1, kFrames, std::nullopt, [count, value] {
                                ++*count;
                                return std::vector<int16_t>(kFrames, value);
                            })));
        }
    }

    AudioClipPtr song(char name) const { return library.clip(std::string(1, name)); }
    int rendersOf(char name) const { return *renders[std::string(kNames).find(name)]; }
    // Asks for the samples and lets them go at once, as a play that ended would.
    void use(char name) const { (void)song(name)->data(); }
    void use(const std::string& names) const {
        for (char n : names) use(n);
    }
    // The songs whose samples are held, in name order.
    std::string resident() const {
        std::string out;
        for (int k = 0; kNames[k]; ++k)
            if (song(kNames[k])->isPrepared()) out += kNames[k];
        return out;
    }

    AudioLibrary library;
    std::shared_ptr<std::atomic<int>> renders[5];
};

struct LruCase {
    const char* uses;
    size_t songsAllowed;
    const char* resident;
};

class SongBudgetOrder : public SongBudget, public ::testing::WithParamInterface<LruCase> {};

TEST_P(SongBudgetOrder, LetsTheLeastRecentlyUsedGoFirst) {
    const LruCase& c = GetParam();
    library.setSongMemoryLimit(c.songsAllowed * kSongBytes);
    use(c.uses);
    EXPECT_EQ(resident(), c.resident) << c.uses;
    EXPECT_LE(library.renderedSongBytes(), c.songsAllowed * kSongBytes);
}

INSTANTIATE_TEST_SUITE_P(Uses, SongBudgetOrder,
                         ::testing::Values(LruCase{"abcd", 3, "bcd"},     // the oldest goes
                                           LruCase{"abcad", 3, "acd"},    // a use refreshes a song
                                           LruCase{"abcbad", 3, "abd"},   // c was used longest ago
                                           LruCase{"abcde", 5, "abcde"},  // all fit
                                           LruCase{"abcde", 2, "de"},     //
                                           LruCase{"aaaaa", 1, "a"},      // a song in use again stays
                                           LruCase{"eabcd", 4, "abcd"}));

TEST_F(SongBudget, ALimitIsKeptAsSetAndALowerOneTakesHoldAtOnce) {
    EXPECT_EQ(library.songMemoryLimit(), size_t{32} << 20);
    use("abcde");
    EXPECT_EQ(resident(), "abcde") << "five tiny songs are far within the default";
    EXPECT_EQ(library.renderedSongBytes(), 5 * kSongBytes);

    library.setSongMemoryLimit(2 * kSongBytes + kSongBytes / 2);
    EXPECT_EQ(library.songMemoryLimit(), 2 * kSongBytes + kSongBytes / 2);
    EXPECT_EQ(resident(), "de");
    EXPECT_EQ(library.renderedSongBytes(), 2 * kSongBytes);
    library.setSongMemoryLimit(0);
    EXPECT_EQ(resident(), "");
    EXPECT_EQ(library.renderedSongBytes(), 0u);
}

// Room is made before a render, so the songs held never add up to more than
// the limit, even for a moment.
TEST_F(SongBudget, RoomIsMadeBeforeASongRenders) {
    library.setSongMemoryLimit(2 * kSongBytes);
    use("ab");
    std::atomic<size_t> heldDuringRender{0};
    auto probe = std::make_shared<const AudioClip>(AudioClip::deferred("p", 1, kFrames, std::nullopt, [&] {
        heldDuringRender = library.renderedSongBytes();
        return std::vector<int16_t>(kFrames, 1);
    }));
    library.add("p", probe);
    (void)probe->data();
    EXPECT_EQ(heldDuringRender.load(), kSongBytes);
    EXPECT_EQ(resident(), "b");
}

TEST_F(SongBudget, TheMixersClipsAreNeverLetGo) {
    library.setSongMemoryLimit(0);
    Mixer mixer;
    const MixerSourceId music = mixer.createSource();
    const MixerSourceId paused = mixer.createSource();
    const MixerSourceId jingle = mixer.createSource();
    mixer.setClip(music, song('a'));
    mixer.setLoop(music, true);
    mixer.play(music);
    mixer.setClip(paused, song('b'));
    mixer.play(paused);
    mixer.pause(paused);
    mixer.playOneShot(jingle, song('c'), 1.0f);
    (void)mixLeft(mixer, 100, 100);

    use("dede");
    EXPECT_EQ(resident(), "abce") << "playing, paused and one-shot songs stay; d went for e";
    EXPECT_EQ(rendersOf('a'), 1);
    // a and c sound on from their own buffers: 1000 + 3000 in 16-bit units.
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1, 1)[0], 4000.0f / 32767.0f);

    // The one-shot runs out, the music changes: those songs go at the next use.
    (void)mixLeft(mixer, 2 * kFrames, 500);
    mixer.setClip(music, song('d'));
    use('e');
    EXPECT_EQ(resident(), "bde");
    mixer.destroySource(paused);
    use('e');
    EXPECT_EQ(resident(), "de");
}

// The device's thread mixes while the game changes songs under a limit that
// lets every song go as soon as it can: whatever is mixed is a sum of whole
// songs' samples (multiples of 1000), never of a buffer freed under the mixer.
TEST_F(SongBudget, MixingOnAnotherThreadNeverReadsALetGoBuffer) {
    library.setSongMemoryLimit(0);
    Mixer mixer;
    const MixerSourceId music = mixer.createSource();
    mixer.setLoop(music, true);
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread device([&] {
        std::vector<float> out(2 * 64);
        while (!done) {
            mixer.mix(out.data(), 64);
            for (float v : out) {
                const float units = v * 32767.0f;
                const int k = static_cast<int>(std::lround(units / 1000.0f));
                if (k < 0 || k > 10 || std::abs(units - 1000.0f * static_cast<float>(k)) > 0.01f) ++wrong;
            }
        }
    });
    for (int i = 0; i < 400; ++i) {
        mixer.setClip(music, song(kNames[i % 5]));
        mixer.play(music);
        if (i % 7 == 0) {
            mixer.stopOneShots(music);  // a song and one jingle at most: up to 10000
            mixer.playOneShot(music, song(kNames[(i + 2) % 5]), 1.0f);
        }
        std::this_thread::yield();
    }
    done = true;
    device.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GT(rendersOf('a'), 1) << "songs were let go and rendered again on the way";
}

TEST_F(SongBudget, SongsPreparedAheadStayUntilTheirPlay) {
    library.setSongMemoryLimit(0);
    song('a')->prepareAhead();
    song('b')->prepareAhead();
    while (!song('a')->isPrepared() || !song('b')->isPrepared()) std::this_thread::yield();
    use("cdc");
    EXPECT_EQ(resident(), "abc");
    EXPECT_EQ(rendersOf('a'), 1);

    // Played (asked for) once, a is an ordinary song again.
    use('a');
    use('c');
    EXPECT_EQ(resident(), "bc");
    EXPECT_EQ(rendersOf('b'), 1);
}

TEST_F(SongBudget, PreparingAheadASongAlreadyHeldKeepsIt) {
    library.setSongMemoryLimit(0);
    use('a');
    song('a')->prepareAhead();
    use("bcbc");
    EXPECT_EQ(resident(), "ac");
    EXPECT_EQ(rendersOf('a'), 1);
}

// Holds for plays that never come would keep songs for good: only the most
// recent few count.
TEST(SongBudgetAhead, OnlyTheLatestHoldsAheadCount) {
    AudioLibrary library;
    library.setSongMemoryLimit(0);
    std::vector<AudioClipPtr> songs;
    for (size_t i = 0; i <= SongMemoryBudget::kMaxHeldAhead; ++i) {
        songs.push_back(std::make_shared<const AudioClip>(AudioClip::deferred(
            "s", 1, kFrames, std::nullopt, [] { return std::vector<int16_t>(kFrames, 7); })));
        library.add("s" + std::to_string(i), songs.back());
        songs.back()->prepareAhead();
    }
    for (const auto& s : songs)
        while (!s->isPrepared()) std::this_thread::yield();
    auto other = std::make_shared<const AudioClip>(
        AudioClip::deferred("o", 1, kFrames, std::nullopt, [] { return std::vector<int16_t>(kFrames, 8); }));
    library.add("o", other);
    (void)other->data();
    EXPECT_FALSE(songs.front()->isPrepared()) << "the oldest hold lapsed";
    for (size_t i = 1; i < songs.size(); ++i) EXPECT_TRUE(songs[i]->isPrepared()) << i;
}

TEST(SongBudgetRender, ASongLetGoRendersTheSameSamplesAgain) {
    const std::string text = "@1 wave=square duty=0.25 release=0.1\n@2 wave=noise seed=3 release=0.05\n"
                             "A t140 @1 o5 l8 c e g > c < L b a g e\nB @2 l16 [c r]8";
    AudioLibrary library;
    library.setSongMemoryLimit(0);
    library.add("bgm/tune", std::make_shared<const AudioClip>(deferSong(parseSong(text), "bgm/tune")));
    library.add("bgm/other", std::make_shared<const AudioClip>(deferSong(parseSong("A c d e"), "bgm/other")));
    const AudioClipPtr tune = library.clip("bgm/tune");
    const std::vector<int16_t> first = tune->data()->pcm;
    ASSERT_FALSE(first.empty());

    (void)library.clip("bgm/other")->data();
    ASSERT_FALSE(tune->isPrepared()) << "let go for the other song";
    EXPECT_EQ(tune->data()->pcm, first);
    EXPECT_EQ(renderSong(parseSong(text)).data()->pcm, first);
}

// Effects and clips made in code have no maker to make them again: no limit
// touches them.
TEST(SongBudgetRender, ClipsThatCannotBeMadeAgainStay) {
    AudioLibrary library;
    library.setSongMemoryLimit(0);
    library.add("se/blip", constantClip(0.5f, 4800));
    library.add("bgm/song", std::make_shared<const AudioClip>(
                                AudioClip::deferred("bgm/song", 1, kFrames, std::nullopt, [] {
                                    return std::vector<int16_t>(kFrames, 1);
                                })));
    (void)library.clip("bgm/song")->data();
    library.setSongMemoryLimit(0);
    EXPECT_TRUE(library.clip("se/blip")->isPrepared());
    EXPECT_EQ(library.clip("se/blip")->sample(4799, 0), 0.5f);
    EXPECT_EQ(library.renderedSongBytes(), 0u);
}

}  // namespace
