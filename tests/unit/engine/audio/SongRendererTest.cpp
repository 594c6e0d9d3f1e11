#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AudioTestHelpers.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicText.h"
#include "engine/audio/SongRenderer.h"

namespace {

AudioClip render(const std::string& text) { return renderSong(parseSong(text)); }
// The samples before they are rounded to 16 bits, in one slice on one thread.
std::vector<float> floats(const std::string& text) { return renderSongSamples(parseSong(text), INT64_MAX / 2, 1); }

// A pure held tone with no envelope: what is heard is the pitch alone.
const std::string kOrgan = "@1 wave=sine attack=0 decay=0 sustain=1 release=0\n";

// Counts the upward zero crossings, one per cycle of a simple tone, and divides by the length of
// the range in seconds. A cycle cut off at either edge can shift the count by one, which over one
// second is an error of 1 Hz. It suits tones that cross zero once per cycle, not noise.
double pitch(const AudioClip& clip, int64_t from, int64_t to) {
    int crossings = 0;
    for (int64_t i = from + 1; i < to; ++i)
        if (clip.sample(i - 1, 0) <= 0.0f && clip.sample(i, 0) > 0.0f) ++crossings;
    return crossings / (static_cast<double>(to - from) / kAudioSampleRate);
}

// Compares with exact zero, so even a faint release tail counts as sound.
bool silent(const AudioClip& clip, int64_t from, int64_t to) {
    for (int64_t i = from; i < to; ++i)
        if (clip.sample(i, 0) != 0.0f) return false;
    return true;
}

struct PitchCase {
    const char* notes;
    double hz;
};

class NotePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(NotePitch, SoundsAtEqualTemperament) {
    const AudioClip c = render(kOrgan + "A @1 " + GetParam().notes);
    // A whole note lasts two seconds here, so one miscounted crossing is 0.5 Hz. The fixed 1 Hz
    // covers that for low notes, and the half percent is far less than a semitone, which is about
    // 6 percent.
    EXPECT_NEAR(pitch(c, 0, c.frames()), GetParam().hz, GetParam().hz * 0.005 + 1.0);
}

INSTANTIATE_TEST_SUITE_P(Notes, NotePitch,
                         ::testing::Values(PitchCase{"o4 a1", 440.0}, PitchCase{"o5 a1", 880.0},
                                           PitchCase{"o4 c1", 261.63}, PitchCase{"o3 f+1", 185.0},
                                           PitchCase{"o6 e-1", 1244.5}));

TEST(SongRenderer, NotesLandOnTheirBeatsAndTheGateCutsThem) {
    // Tempo 120: a quarter is 24000 samples; q4 holds the key for half of it.
    const AudioClip c = render(kOrgan + "A @1 o5 c4 r4 q4 c4");
    ASSERT_EQ(c.frames(), 72000);
    EXPECT_FALSE(silent(c, 0, 100));
    EXPECT_FALSE(silent(c, 23900, 24000));
    EXPECT_TRUE(silent(c, 24000, 48000));
    EXPECT_FALSE(silent(c, 48000, 48100));
    // The last key goes down at 48000 and is held for 12000 of its 24000 samples, so with no
    // release the sound stops at 60000.
    EXPECT_TRUE(silent(c, 60000, 72000));
}

TEST(SongRenderer, ReleaseRingsPastTheEndOfTheSong) {
    const AudioClip c = render("@1 wave=square attack=0 decay=0 sustain=1 release=0.5\nA @1 c4");
    // The quarter note takes 24000 samples and the release of 0.5 s adds another 24000 to the
    // clip.
    EXPECT_EQ(c.frames(), 24000 + 24000);
    EXPECT_FALSE(silent(c, 30000, 31000));
    EXPECT_TRUE(silent(c, 47990, 48000) || std::abs(c.sample(47999, 0)) < 0.001f);
}

TEST(SongRenderer, TiedNotesAreOneKeyPressAndSlursGlideWithoutANewAttack) {
    // A slow attack shows a new key press as a dip back to silence.
    const std::string pad = "@1 wave=sine attack=0.4 decay=0 sustain=1 release=0\n";
    const AudioClip tied = render(pad + "A @1 o5 c4&c4");
    const AudioClip struck = render(pad + "A @1 o5 c4 c4");
    // The window of 600 samples spans several cycles of the note, so the peak shows the envelope
    // level whatever the phase. An attack of 0.4 s takes 19200 samples: a tied note is at full
    // level by 24000, while a new key press has climbed only about 3 percent in the window.
    auto peakNear = [](const AudioClip& c, int64_t at) {
        float m = 0.0f;
        for (int64_t i = at; i < at + 600; ++i) m = std::max(m, std::abs(c.sample(i, 0)));
        return m;
    };
    EXPECT_GT(peakNear(tied, 24000), 0.15f);
    EXPECT_LT(peakNear(struck, 24000), 0.02f);

    const AudioClip slur = render(kOrgan + "A @1 o4 a2 & > a2");
    EXPECT_NEAR(pitch(slur, 0, 48000), 440.0, 3.0);
    EXPECT_NEAR(pitch(slur, 48000, 96000), 880.0, 3.0);
}

TEST(SongRenderer, VolumeAndVoicesAddUp) {
    const std::vector<float> one = floats(kOrgan + "A @1 v15 o4 a1");
    const std::vector<float> two = floats(kOrgan + "A @1 v15 o4 a1\nB @1 v15 o4 a1");
    const std::vector<float> quiet = floats(kOrgan + "A @1 v5 o4 a1");
    for (size_t i : {1000, 2345, 50000}) {
        EXPECT_FLOAT_EQ(two[i], 2.0f * one[i]);
        EXPECT_NEAR(quiet[i], one[i] / 3.0f, 1e-6f);
    }
}

// Long notes that cross many slices, slurs, vibrato, a swept drum, filtered noise
// and a loop whose release tails are rendered again after the end.
const std::string kBusySong =
    "@1 wave=square duty=0.3 attack=0.01 decay=0.2 sustain=0.5 release=0.3 vibrato=0.4 vibratoDelay=0.1\n"
    "@2 wave=noise release=0.05 lowPass=3000 seed=9\n@3 wave=saw slide=-2 release=0.2\n"
    "@4 wave=triangle attack=0.3 release=0.5\n"
    "A t140 @1 o5 l8 c e g & > c < b g e d L c1 & c2 e g\nB @2 l16 [c c c r]6\nC @3 o3 l4 [c r]4\n"
    "D @4 o3 c1 L e1 g1";

struct Slicing {
    int64_t sliceFrames;
    int threads;
};

class SongSlicing : public ::testing::TestWithParam<Slicing> {};

// However the time line is cut and shared out, every sample is the same float.
TEST_P(SongSlicing, GivesTheSameSamplesAsOneWholeRender) {
    const Song song = parseSong(kBusySong);
    const std::vector<float> whole = renderSongSamples(song, INT64_MAX / 2, 1);
    const std::vector<float> sliced = renderSongSamples(song, GetParam().sliceFrames, GetParam().threads);
    ASSERT_EQ(sliced.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(sliced[i], whole[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Cuts, SongSlicing,
                         ::testing::Values(Slicing{48000, 1}, Slicing{48000, 8}, Slicing{4801, 3},
                                           Slicing{100000, 2}, Slicing{997, 16}));

// The clip keeps 16-bit samples: each within half a step of the float it rounds.
TEST(SongRenderer, TheClipIsTheSongRoundedTo16Bits) {
    const std::vector<float> exact = floats(kBusySong);
    const AudioClip clip = render(kBusySong);
    ASSERT_EQ(clip.frames(), static_cast<int64_t>(exact.size()));
    EXPECT_TRUE(clip.data()->isPcm());
    for (int64_t i = 0; i < clip.frames(); ++i)
        ASSERT_NEAR(clip.sample(i, 0), exact[static_cast<size_t>(i)], 0.5f / 32767.0f + 1e-7f) << i;
}

// A song read from a file sounds only when played: until then it has its length
// and loop but no samples; the mixer makes them before it plays the clip.
TEST(SongRenderer, ADeferredSongIsRenderedWhenFirstPlayedAndSoundsTheSame) {
    const AudioClip now = render(kBusySong);
    auto later = std::make_shared<const AudioClip>(deferSong(parseSong(kBusySong), "bgm/busy"));
    EXPECT_EQ(later->name(), "bgm/busy");
    EXPECT_FALSE(later->isPrepared());
    EXPECT_EQ(later->frames(), now.frames());
    ASSERT_TRUE(later->loopRegion().has_value());
    EXPECT_EQ(later->loopRegion()->start, now.loopRegion()->start);
    EXPECT_EQ(later->loopRegion()->end, now.loopRegion()->end);

    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, later);
    EXPECT_TRUE(later->isPrepared());
    EXPECT_EQ(later->data()->pcm, now.data()->pcm);
}

// Rendering ahead on a thread of its own gives the same samples to whoever asks,
// and a clip dropped while its render runs goes cleanly.
TEST(SongRenderer, ASongRenderedAheadIsTheSameAndMayBeDroppedMidway) {
    const AudioClip now = render(kBusySong);
    auto ahead = std::make_shared<const AudioClip>(deferSong(parseSong(kBusySong), "bgm/busy"));
    ahead->prepareAhead();
    ahead->prepareAhead();  // once is enough; twice changes nothing
    EXPECT_EQ(ahead->data()->pcm, now.data()->pcm);
    EXPECT_TRUE(ahead->isPrepared());

    for (int i = 0; i < 3; ++i) {
        auto dropped = std::make_shared<const AudioClip>(deferSong(parseSong(kBusySong), "bgm/dropped"));
        dropped->prepareAhead();
        dropped.reset();
    }
}

TEST(SongRenderer, RendersTheSameSamplesEveryTime) {
    const std::string text = "@1 wave=noise release=0.2 seed=5\n@2 wave=saw vibrato=0.5 lowPass=2000\n"
                             "A @1 l16 [c d e]4\nB @2 o3 c2 g2";
    EXPECT_EQ(render(text).samples(), render(text).samples());
}

TEST(SongRenderer, WithoutALoopPointTheClipHasNoLoopRegion) {
    EXPECT_FALSE(render("A c d").loopRegion().has_value());
}

TEST(SongRenderer, LoopRegionIsMovedOnByTheLongestRelease) {
    const AudioClip c = render("@1 release=0.1\n@2 release=0.05\nA @1 c L d e\nB @2 c L d e");
    ASSERT_TRUE(c.loopRegion().has_value());
    // The loop mark sits after one quarter, at 24000, and the song ends at 72000. Both ends move
    // by the longer release, 0.1 s or 4800 samples, even though the second voice needs only 2400.
    // By the moved start, the tails of the intro have died away.
    EXPECT_EQ(c.loopRegion()->start, 24000 + 4800);
    EXPECT_EQ(c.loopRegion()->end, 72000 + 4800);
    EXPECT_EQ(c.frames(), 72000 + 4800);
}

// Playing the looped clip must sound exactly like the song written out with its
// loop repeated: no seam, and the release tails that ring over the end are heard
// at the loop start as they would be in a real repeat.
TEST(SongRenderer, ALoopingSourcePlaysTheSongAsIfItsLoopWereWrittenOut) {
    const std::string instruments =
        "@1 wave=square duty=0.25 attack=0.01 decay=0.1 sustain=0.5 release=0.15\n"
        "@2 wave=triangle attack=0.002 decay=0.05 sustain=0.8 release=0.3\n";
    const std::string intro = "A t120 @1 o5 l8 g e c r ";
    // Each body returns to the octave it began in, because octave steps carry on through the text
    // and the written-out repeats would otherwise drift from the loop.
    const std::string bodyA = "e g > c < b a g e4 ";
    const std::string introB = "B @2 o3 l4 c < g > ";
    const std::string bodyB = "c e g c ";
    auto looped = std::make_shared<const AudioClip>(
        render(instruments + intro + "L " + bodyA + "\n" + introB + "L " + bodyB));
    const AudioClip unrolled = render(instruments + intro + bodyA + bodyA + bodyA + bodyA + "\n" + introB + bodyB +
                                      bodyB + bodyB + bodyB);

    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, looped);
    mixer.setLoop(s, true);
    mixer.play(s);
    const int frames = 48000 + 3 * 96000;  // the intro and three passes of the loop
    const std::vector<float> out = mixLeft(mixer, frames, 800);
    // ASSERT stops at the first differing sample; a seam would otherwise report a failure for
    // thousands of them.
    for (int i = 0; i < frames; ++i) ASSERT_NEAR(out[static_cast<size_t>(i)], unrolled.sample(i, 0), 1e-6f) << i;
}

}  // namespace
