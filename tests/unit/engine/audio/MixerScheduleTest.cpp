/*
 * Checks that scheduled clips start on the exact frame of the mixer's sample clock. Each test
 * gives sources a clip, schedules or plays them, then mixes frames and compares samples with the
 * clip. Ramp clips make a start that is one frame early or late visible. Mixing is what advances
 * the clock, so frames mixed beforehand set the time at which a later call takes place.
 */
#include <gtest/gtest.h>

#include "AudioTestHelpers.h"
#include "engine/audio/Mixer.h"

namespace {

// The intro fills frames 300 to 1299 and the loop begins at 1300. Their ramps start at 0.25 and
// 0.5 and rise by less than 0.02, so a sample cannot be mistaken for one of the other clip.
constexpr int kIntroFrames = 1000;
constexpr int kLoopFrames = 333;
constexpr DspSample kIntroStart = 300;

// A battle intro followed by its loop: the loop is scheduled on the frame the
// intro ends, whatever block sizes the device happens to pull.
class IntroHandover : public ::testing::TestWithParam<int> {};

TEST_P(IntroHandover, LoopStartsOnTheFrameAfterTheIntroEndsWithNoGapOrOverlap) {
    Mixer mixer;
    auto intro = rampClip(0.25f, kIntroFrames);
    auto loop = rampClip(0.5f, kLoopFrames);
    const MixerSourceId introSource = mixer.createSource();
    const MixerSourceId loopSource = mixer.createSource();
    mixer.setClip(introSource, intro);
    mixer.setClip(loopSource, loop);
    mixer.setLoop(loopSource, true);
    mixer.playScheduled(introSource, kIntroStart);
    mixer.playScheduled(loopSource, kIntroStart + kIntroFrames);

    // 300 + 1000 + 3 * 333 + 17 = 2316 frames, which covers three whole passes of the loop and the
    // first 17 frames of a fourth.
    const int total = kIntroStart + kIntroFrames + 3 * kLoopFrames + 17;
    const std::vector<float> out = mixLeft(mixer, total, GetParam());

    // Frame 1299 must be the last of the intro, 1300 the first of the loop, and 1633 the loop's
    // first again. An overlap would show as a sum and a gap as zero.
    for (int k = 0; k < total; ++k) {
        float expected = 0.0f;
        if (k >= kIntroStart + kIntroFrames)
            expected = loop->sample((k - kIntroStart - kIntroFrames) % kLoopFrames, 0);
        else if (k >= kIntroStart)
            expected = intro->sample(k - kIntroStart, 0);
        ASSERT_EQ(out[static_cast<size_t>(k)], expected) << "frame " << k;
    }
    EXPECT_FALSE(mixer.isPlaying(introSource));
    EXPECT_TRUE(mixer.isPlaying(loopSource));
}

// Block sizes: single frames, odd sizes that straddle both starts, one simulated
// frame, a real device's buffer, and one block holding everything.
INSTANTIATE_TEST_SUITE_P(BlockSizes, IntroHandover, ::testing::Values(1, 7, 299, 300, 301, 800, 1024, 4096));

// The clock stands at 29600 and the intro is due 0.1 s, or 4800 frames, later. 12345 / 48000 has
// no exact double, so the conversion has to reach the right frame even from a value slightly below
// it. Truncation could start the loop one frame early.
TEST(MixerSchedule, SecondsFromTheDspClockLandOnTheExactFrame) {
    Mixer mixer;
    std::vector<float> warmup(2 * 800);
    for (int i = 0; i < 37; ++i) mixer.mix(warmup.data(), 800);
    ASSERT_EQ(mixer.dspTime(), 37 * 800);

    auto intro = rampClip(0.25f, 12345);
    auto loop = rampClip(0.5f, 777);
    const MixerSourceId a = mixer.createSource();
    const MixerSourceId b = mixer.createSource();
    mixer.setClip(a, intro);
    mixer.setClip(b, loop);
    const double start = mixer.dspTimeSeconds() + 0.1;
    mixer.playScheduled(a, dspSecondsToSamples(start));
    mixer.playScheduled(b, dspSecondsToSamples(start + intro->lengthSeconds()));

    const std::vector<float> out = mixLeft(mixer, 4800 + 12345 + 777, 800);
    EXPECT_EQ(out[4799], 0.0f);
    EXPECT_EQ(out[4800], intro->sample(0, 0));
    EXPECT_EQ(out[4800 + 12344], intro->sample(12344, 0));
    EXPECT_EQ(out[4800 + 12345], loop->sample(0, 0));
}

// The clock is at 1000 and the start was due at 500. The missed 500 frames are not skipped within
// the clip, which begins at its frame 0.
TEST(MixerSchedule, AStartAlreadyPastPlaysFromTheNextFrameMixed) {
    Mixer mixer;
    mixLeft(mixer, 1000, 1000);
    auto clip = rampClip(0.25f, 100);
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.playScheduled(s, 500);
    const std::vector<float> out = mixLeft(mixer, 10, 10);
    EXPECT_EQ(out[0], clip->sample(0, 0));
    EXPECT_EQ(out[9], clip->sample(9, 0));
}

TEST(MixerSchedule, PlayStartsAtTheNextFrameMixed) {
    Mixer mixer;
    mixLeft(mixer, 123, 123);
    auto clip = rampClip(0.25f, 100);
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.play(s);
    EXPECT_TRUE(mixer.isPlaying(s));
    // Blocks of 50, 50 and 1 frames put the end of the clip exactly on a block boundary.
    const std::vector<float> out = mixLeft(mixer, 101, 50);
    EXPECT_EQ(out[0], clip->sample(0, 0));
    EXPECT_EQ(out[99], clip->sample(99, 0));
    EXPECT_EQ(out[100], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(s));
}

TEST(MixerSchedule, AScheduledSourceCountsAsPlayingBeforeItsStart) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, constantClip(0.5f, 10));
    mixer.playScheduled(s, 1000);
    mixLeft(mixer, 999, 999);
    EXPECT_TRUE(mixer.isPlaying(s));
    EXPECT_EQ(mixer.playbackFrame(s), 0);
    // The clock goes from 999 to 1004. The first of these five frames is still silent, so four
    // clip frames have been played.
    mixLeft(mixer, 5, 5);
    EXPECT_EQ(mixer.playbackFrame(s), 4);
}

}  // namespace
