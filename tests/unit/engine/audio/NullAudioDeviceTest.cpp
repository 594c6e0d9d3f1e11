/*
 * Steps a device that makes no sound and checks that the mixer's clock still moves 800 samples a
 * frame, both through the device directly and through Audio. Time passes in the mixer only when a
 * frame is advanced, so the frame on which a clip ends can be counted.
 */
#include <gtest/gtest.h>

#include "AudioTestHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"

namespace {

TEST(NullAudioDevice, EachFrameAdvancesTheMixerBy800Samples) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    for (int i = 0; i < 60; ++i) device.advanceFrame();
    EXPECT_EQ(mixer.dspTime(), 48000);
}

TEST(NullAudioDevice, ClipsEndOnTheFrameTheyWouldEndWithSound) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    const MixerSourceId s = mixer.createSource();
    // The clip holds 1601 samples: two frames play 1600 and leave one, so the source stops only in
    // the third.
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
    EXPECT_EQ(audio.mixer().dspTime(), 1600);
}

}  // namespace
