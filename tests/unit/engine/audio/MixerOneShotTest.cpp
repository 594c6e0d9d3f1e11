/*
 * Plays one-shot clips on mixer sources and checks the mixed samples. Each test builds its own
 * Mixer, starts one-shots with playOneShot, and pulls frames through mixLeft or mixStereo, which
 * also move the playback forward. Constant clips make sums easy to predict, while ramp clips
 * reveal which frame is heard after a pause. Together the tests cover gain, overlap, the cap on
 * voices, pausing, stopping and clipping of the sum.
 */
#include <gtest/gtest.h>

#include "AudioTestHelpers.h"
#include "engine/audio/Mixer.h"

namespace {

struct ScaleCase {
    float clip;
    float volume;
    float scale;
    float expected;
};

class OneShotScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(OneShotScale, SampleIsClipTimesVolumeTimesScale) {
    const ScaleCase c = GetParam();
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.setVolume(s, c.volume);
    mixer.playOneShot(s, constantClip(c.clip, 64), c.scale);
    const std::vector<float> out = mixStereo(mixer, 64);
    for (float v : out) ASSERT_FLOAT_EQ(v, c.expected);
}

// A scale above 1 is kept (attacks play at 3); a source volume above 1 is not.
INSTANTIATE_TEST_SUITE_P(Cases, OneShotScale,
                         ::testing::Values(ScaleCase{0.1f, 1.0f, 1.0f, 0.1f}, ScaleCase{0.1f, 0.5f, 3.0f, 0.15f},
                                           ScaleCase{0.2f, 0.25f, 0.5f, 0.025f}, ScaleCase{0.1f, 2.0f, 3.0f, 0.3f},
                                           ScaleCase{-0.1f, 0.8f, 2.0f, -0.16f}, ScaleCase{0.3f, 1.0f, 0.0f, 0.0f},
                                           ScaleCase{0.3f, 1.0f, -2.0f, 0.0f}));

// Source volume applies to the clip and to its one-shots: 0.2 * 0.5 = 0.1, 0.1 * 0.5 = 0.05 and
// 0.1 * 0.5 * 2 = 0.1. With blocks of 64 frames, both one-shots end in the middle of a block.
TEST(MixerOneShot, OverlappingOneShotsSumOverThePlayingClip) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.setVolume(s, 0.5f);
    mixer.setClip(s, constantClip(0.2f, 1000));
    mixer.play(s);
    mixer.playOneShot(s, constantClip(0.1f, 300), 1.0f);
    mixer.playOneShot(s, constantClip(0.1f, 100), 2.0f);
    const std::vector<float> out = mixLeft(mixer, 400, 64);
    EXPECT_FLOAT_EQ(out[0], 0.1f + 0.05f + 0.1f);
    EXPECT_FLOAT_EQ(out[99], 0.1f + 0.05f + 0.1f);
    EXPECT_FLOAT_EQ(out[100], 0.1f + 0.05f);  // the short one has ended
    EXPECT_FLOAT_EQ(out[299], 0.1f + 0.05f);
    EXPECT_FLOAT_EQ(out[300], 0.1f);
    EXPECT_EQ(mixer.soundingVoiceCount(), 1);
}

TEST(MixerOneShot, ManyOverlappingOneShotsAllSound) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    auto clip = constantClip(0.001f, 50);
    for (int i = 0; i < 200; ++i) mixer.playOneShot(s, clip, 1.0f);
    EXPECT_EQ(mixer.soundingVoiceCount(), 200);
    const std::vector<float> out = mixLeft(mixer, 51, 51);
    // Adding 0.001 two hundred times gathers float rounding, so the sum is compared with a
    // tolerance.
    EXPECT_NEAR(out[0], 0.2f, 1e-5f);
    EXPECT_EQ(out[50], 0.0f);
    EXPECT_EQ(mixer.soundingVoiceCount(), 0);
}

TEST(MixerOneShot, ARunawayCallerIsCappedByDroppingTheOldest) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.playOneShot(s, constantClip(0.5f, 100), 1.0f);  // the oldest, to be dropped
    for (size_t i = 0; i < Mixer::kMaxOneShotsPerSource; ++i) mixer.playOneShot(s, constantClip(0.001f, 100), 1.0f);
    EXPECT_EQ(mixer.soundingVoiceCount(), static_cast<int>(Mixer::kMaxOneShotsPerSource));
    // Had the 0.5 voice survived, it would push the sum far beyond the 1e-4 margin.
    EXPECT_NEAR(mixLeft(mixer, 1, 1)[0], 0.001f * Mixer::kMaxOneShotsPerSource, 1e-4f);
}

// A pause holds the voices present when it is called, not those started later. The held ramp has
// played frames 0 to 4, and the four frames mixed during the pause do not move it, so it resumes
// at frame 5.
TEST(MixerOneShot, OneShotsStartedWhilePausedPlayAndTheHeldOnesWait) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    auto held = rampClip(0.25f, 100);
    mixer.playOneShot(s, held, 1.0f);
    mixLeft(mixer, 5, 5);
    mixer.pause(s);
    mixer.playOneShot(s, constantClip(0.125f, 3), 1.0f);
    EXPECT_EQ(mixLeft(mixer, 4, 4), (std::vector<float>{0.125f, 0.125f, 0.125f, 0.0f}));
    mixer.unpause(s);
    EXPECT_EQ(mixLeft(mixer, 1, 1)[0], held->sample(5, 0));
}

// The volume is applied while mixing, not fixed at the start: 0.4 * 0.5 = 0.2 becomes 0.4 * 0.5 *
// 0.5 = 0.1 within the same one-shot.
TEST(MixerOneShot, VolumeChangeAppliesToOneShotsAlreadySounding) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.playOneShot(s, constantClip(0.4f, 100), 0.5f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 10, 10)[0], 0.2f);
    mixer.setVolume(s, 0.5f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 10, 10)[0], 0.1f);
}

TEST(MixerOneShot, MonoGoesToBothChannelsAndStereoKeepsItsOwn) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.playOneShot(s, constantClip(0.3f, 4), 1.0f);
    mixer.playOneShot(s, std::make_shared<const AudioClip>("st", 2, std::vector<float>{0.1f, -0.1f, 0.1f, -0.1f}), 1.0f);
    // Samples are interleaved, so index 0 is left and 1 is right of frame 0, and index 4 is left
    // of frame 2. The first frame gives 0.3 + 0.1 on the left and 0.3 - 0.1 on the right.
    const std::vector<float> out = mixStereo(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[4], 0.3f);  // the stereo clip is two frames long
    EXPECT_FLOAT_EQ(out[5], 0.3f);
}

TEST(MixerOneShot, SumBeyondFullScaleIsClipped) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.playOneShot(s, constantClip(0.6f, 8), 1.0f);
    mixer.playOneShot(s, constantClip(0.6f, 8), 1.0f);
    const MixerSourceId t = mixer.createSource();
    mixer.playOneShot(t, constantClip(-0.9f, 8), 3.0f);
    // The limit applies to the total over both sources: 0.6 + 0.6 - 2.7 = -1.5 becomes -1.
    // Clipping each source first would give 1 - 1 = 0. These voices are eight frames long, so they
    // are gone before the next pair starts.
    EXPECT_FLOAT_EQ(mixStereo(mixer, 8)[0], -1.0f);
    mixer.playOneShot(s, constantClip(0.6f, 8), 1.0f);
    mixer.playOneShot(s, constantClip(0.6f, 8), 1.0f);
    EXPECT_FLOAT_EQ(mixStereo(mixer, 8)[0], 1.0f);
}

TEST(MixerOneShot, StopSilencesOneShotsAndPauseHoldsThem) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    auto ramp = rampClip(0.25f, 100);
    mixer.playOneShot(s, ramp, 1.0f);
    mixLeft(mixer, 10, 10);
    mixer.pause(s);
    EXPECT_EQ(mixLeft(mixer, 10, 10)[0], 0.0f);
    mixer.unpause(s);
    // Ten frames were heard before the pause, so frame 10 is next. The comparison can be exact
    // because volume and scale are both 1.
    EXPECT_EQ(mixLeft(mixer, 1, 1)[0], ramp->sample(10, 0));
    mixer.stop(s);
    EXPECT_EQ(mixLeft(mixer, 1, 1)[0], 0.0f);
    EXPECT_EQ(mixer.soundingVoiceCount(), 0);
}

}  // namespace
