/*
 * Checks that audio time can move on without a sound card, by a fixed 800 samples per frame, and
 * that clips then start, loop, pause and end where real mixing would put them. The first tests
 * drive a mixer through the null device and through Audio. The last one runs two mixers side by
 * side, one mixing and one only advancing, and compares their state after each frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "AudioTestHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"

namespace {

TEST(NullAudioDevice, EachFrameAdvancesTheMixerBy800Samples) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    for (int i = 0; i < 60; ++i) device.advanceFrame();
    // 60 frames of 800 samples make 48000, one second at 48 kHz.
    EXPECT_EQ(mixer.dspTime(), 48000);
}

TEST(NullAudioDevice, ClipsEndOnTheFrameTheyWouldEndWithSound) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    const MixerSourceId s = mixer.createSource();
    // One sample longer than two frames: after two advances the position is 1600 of 1601 and the
    // clip still plays, and the third advance ends it.
    mixer.setClip(s, constantClip(0.5f, 2 * 800 + 1));
    mixer.play(s);
    device.advanceFrame();
    device.advanceFrame();
    EXPECT_TRUE(mixer.isPlaying(s));
    EXPECT_EQ(mixer.playbackFrame(s), 1600);
    device.advanceFrame();
    EXPECT_FALSE(mixer.isPlaying(s));
}

TEST(Audio, HeadlessDeviceDrivesTheMixerOneFrameAtATimeUntilClosed) {
    Audio audio;
    audio.advanceFrame();
    EXPECT_EQ(audio.mixer().dspTime(), 0);  // no device yet: no time passes
    audio.openDevice(true);
    EXPECT_TRUE(audio.isHeadless());
    audio.advanceFrame();
    audio.advanceFrame();
    EXPECT_EQ(audio.mixer().dspTime(), 1600);
    EXPECT_DOUBLE_EQ(audio.dspTime(), 1600.0 / 48000.0);
    audio.closeDevice();
    audio.advanceFrame();
    // Closing the device stops the clock but does not reset it.
    EXPECT_EQ(audio.mixer().dspTime(), 1600);
}

}  // namespace

namespace {

struct Scenario {
    const char* name;
    // Sets the sources up at frame `frame` (called before each of 12 frames).
    std::function<void(Mixer&, MixerSourceId music, MixerSourceId effects, int frame)> at;
};

// What must match between the two mixers for one source. The defaulted comparison lets a single
// ASSERT_EQ cover all three fields.
struct SourceState {
    bool playing;
    bool paused;
    int64_t position;
    bool operator==(const SourceState&) const = default;
};

// Moving the mixer on without making samples leaves every source exactly where
// mixing would: starts, scheduled starts, loops, ends, pauses and one-shots.
TEST(MixerAdvance, LeavesEverySourceWhereMixingWould) {
    // 2500 samples end inside the fourth frame, as three frames are only 2400, so the end does not
    // fall on a frame boundary.
    const auto song = rampClip(0.25f, 2500);
    // The 12 frames are 9600 samples, enough to go round this region several times when looping is
    // on.
    song->setLoopRegion(LoopRegion{1000, 2000});
    // 900 samples run 100 past the first frame, so a one-shot is carried over into the next.
    const auto blip = constantClip(0.1f, 900);
    const std::vector<Scenario> scenarios = {
        {"a clip that ends", [&](Mixer& m, MixerSourceId a, MixerSourceId, int f) {
             if (f == 0) { m.setClip(a, song); m.play(a); }
         }},
        {"a loop", [&](Mixer& m, MixerSourceId a, MixerSourceId, int f) {
             if (f == 0) { m.setClip(a, song); m.setLoop(a, true); m.play(a); }
         }},
        {"a scheduled start", [&](Mixer& m, MixerSourceId a, MixerSourceId, int f) {
             // 1234 falls 434 samples into the second frame, so the start comes in the middle of a
             // block.
             if (f == 0) { m.setClip(a, song); m.playScheduled(a, m.dspTime() + 1234); }
         }},
        {"a pause with one-shots held", [&](Mixer& m, MixerSourceId a, MixerSourceId, int f) {
             if (f == 0) { m.setClip(a, song); m.play(a); m.playOneShot(a, blip, 1.0f); }
             // The pause comes after one frame, when the blip still has 100 samples left, and
             // lasts for three frames.
             if (f == 1) m.pause(a);
             if (f == 4) m.unpause(a);
         }},
        {"overlapping one-shots", [&](Mixer& m, MixerSourceId, MixerSourceId e, int f) {
             if (f % 2 == 0) m.playOneShot(e, blip, 0.5f);
         }},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        Mixer mixed, moved;
        // Ids belong to the mixer that made them, so each mixer has its own pair and the
        // comparison below matches them up.
        const MixerSourceId a1 = mixed.createSource(), e1 = mixed.createSource();
        const MixerSourceId a2 = moved.createSource(), e2 = moved.createSource();
        std::vector<float> out(2 * 800);
        for (int f = 0; f < 12; ++f) {
            // The same step is applied to both mixers before either moves, so both see the same
            // clock when a start is scheduled.
            sc.at(mixed, a1, e1, f);
            sc.at(moved, a2, e2, f);
            mixed.mix(out.data(), 800);
            moved.advance(800);
            for (auto [x, y] : {std::pair{a1, a2}, std::pair{e1, e2}}) {
                const SourceState left{mixed.isPlaying(x), mixed.isPaused(x), mixed.playbackFrame(x)};
                const SourceState right{moved.isPlaying(y), moved.isPaused(y), moved.playbackFrame(y)};
                // Stops at the first difference, because later frames would only carry it on.
                ASSERT_EQ(left, right) << "frame " << f;
            }
            // Also compares the voices as a whole, which the state of the single sources does not
            // show.
            ASSERT_EQ(mixed.soundingVoiceCount(), moved.soundingVoiceCount()) << "frame " << f;
            ASSERT_EQ(mixed.dspTime(), moved.dspTime());
        }
    }
}

}  // namespace
