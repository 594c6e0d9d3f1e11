/*
 * Exercises playing a clip on a mixer source: looping, pausing, restarting, stopping, changing the
 * clip and destroying the source. Each test creates a source in its own Mixer, gives it a clip
 * before calling play where sound is wanted, and compares the mixed samples with chosen clip
 * frames. Since mixing moves the playback position, the frames pulled between two calls decide
 * what must be heard next.
 */
#include <gtest/gtest.h>

#include "AudioTestHelpers.h"
#include "engine/audio/Mixer.h"

namespace {

// Lets a test state its expected output as the list of clip frames that should be heard.
std::vector<float> rampValues(const AudioClip& clip, std::initializer_list<int> frames) {
    std::vector<float> v;
    for (int f : frames) v.push_back(clip.sample(f, 0));
    return v;
}

// The end of the region is exclusive: frame 7 is followed by 4, and frames 8 and 9 are not heard.
// Frames before the region play on the first pass only. Blocks of three make the jumps at output
// frames 8 and 16 independent of how mixing is divided.
TEST(MixerSource, LoopingRepeatsTheLoopRegionAfterTheFirstPass) {
    Mixer mixer;
    auto clip = rampClip(0.25f, 10);
    clip->setLoopRegion(LoopRegion{4, 8});
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.setLoop(s, true);
    mixer.play(s);
    EXPECT_EQ(mixLeft(mixer, 16, 3),
              rampValues(*clip, {0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7}));
}

// A region matters only while looping. Here frames 8 and 9 are heard, then two frames of silence.
TEST(MixerSource, WithoutLoopTheWholeClipPlaysOnceEvenWithARegion) {
    Mixer mixer;
    auto clip = rampClip(0.25f, 10);
    clip->setLoopRegion(LoopRegion{4, 8});
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.play(s);
    std::vector<float> expected = rampValues(*clip, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    expected.insert(expected.end(), {0.0f, 0.0f});
    EXPECT_EQ(mixLeft(mixer, 12, 5), expected);
    EXPECT_FALSE(mixer.isPlaying(s));
}

TEST(MixerSource, LoopingWithoutRegionRepeatsTheWholeClip) {
    Mixer mixer;
    auto clip = rampClip(0.25f, 3);
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.setLoop(s, true);
    mixer.play(s);
    EXPECT_EQ(mixLeft(mixer, 7, 2), rampValues(*clip, {0, 1, 2, 0, 1, 2, 0}));
}

// The loop setting is consulted during playback, so switching it off lets the current pass finish
// instead of cutting it.
TEST(MixerSource, TurningLoopOffLetsTheClipRunToItsEnd) {
    Mixer mixer;
    auto clip = rampClip(0.25f, 4);
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.setLoop(s, true);
    mixer.play(s);
    mixLeft(mixer, 6, 6);  // second pass, at frame 2
    mixer.setLoop(s, false);
    EXPECT_EQ(mixLeft(mixer, 3, 3), (std::vector<float>{clip->sample(2, 0), clip->sample(3, 0), 0.0f}));
}

// Thirty frames mixed during the pause advance the clock but not the clip, so frame 40 follows
// frames 0 to 39. A paused source reports paused and not playing.
TEST(MixerSource, PauseKeepsThePlaceAndIsNotPlaying) {
    Mixer mixer;
    auto clip = rampClip(0.25f, 100);
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.play(s);
    mixLeft(mixer, 40, 40);
    mixer.pause(s);
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_TRUE(mixer.isPaused(s));
    EXPECT_EQ(mixLeft(mixer, 30, 30), std::vector<float>(30, 0.0f));
    mixer.unpause(s);
    EXPECT_TRUE(mixer.isPlaying(s));
    EXPECT_EQ(mixLeft(mixer, 1, 1)[0], clip->sample(40, 0));
}

TEST(MixerSource, PlayAgainRestartsAndStopSilences) {
    Mixer mixer;
    auto clip = rampClip(0.25f, 100);
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.play(s);
    mixLeft(mixer, 50, 50);
    // Playing a source that is already running starts it over, so frame 0 is heard, not frame 50.
    mixer.play(s);
    EXPECT_EQ(mixLeft(mixer, 1, 1)[0], clip->sample(0, 0));
    mixer.stop(s);
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_EQ(mixLeft(mixer, 1, 1)[0], 0.0f);
}

TEST(MixerSource, ChangingTheClipStops) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.setClip(s, constantClip(0.5f, 100));
    mixer.play(s);
    // The new clip does not take over the running playback. Hearing 0.25 here would mean that it
    // had started without a call to play.
    mixer.setClip(s, constantClip(0.25f, 100));
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_EQ(mixLeft(mixer, 1, 1)[0], 0.0f);
}

TEST(MixerSource, PlayWithoutAClipDoesNothing) {
    Mixer mixer;
    const MixerSourceId s = mixer.createSource();
    mixer.play(s);
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_EQ(mixLeft(mixer, 4, 4), std::vector<float>(4, 0.0f));
}

// An id must stop working once its source is destroyed, even if a new source takes its place. If
// the old id still reached the new source, stop would end it or setVolume would mute it, and the
// final 0.25 would not be heard.
TEST(MixerSource, AStaleIdDoesNotReachTheSourceThatReusedItsSlot) {
    Mixer mixer;
    const MixerSourceId old = mixer.createSource();
    mixer.setClip(old, constantClip(0.5f, 100));
    mixer.play(old);
    mixer.destroySource(old);
    EXPECT_EQ(mixLeft(mixer, 1, 1)[0], 0.0f);

    const MixerSourceId fresh = mixer.createSource();
    mixer.setClip(fresh, constantClip(0.25f, 100));
    mixer.play(fresh);
    mixer.stop(old);
    mixer.setVolume(old, 0.0f);
    EXPECT_TRUE(mixer.isPlaying(fresh));
    EXPECT_FALSE(mixer.isPlaying(old));
    EXPECT_EQ(mixLeft(mixer, 1, 1)[0], 0.25f);
}

// The clock runs even with no source. Twelve blocks of 100 and one of 34 add up to 1234 frames.
TEST(MixerSource, DspTimeCountsEveryFrameMixed) {
    Mixer mixer;
    mixLeft(mixer, 1234, 100);
    EXPECT_EQ(mixer.dspTime(), 1234);
    EXPECT_DOUBLE_EQ(mixer.dspTimeSeconds(), 1234.0 / 48000.0);
}

}  // namespace
