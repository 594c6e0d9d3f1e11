/*
 * Synthesizes short effects and measures the resulting samples instead of comparing them with
 * stored audio. Most tests start from steadyTone, change a few parameters, and then judge the clip
 * by its pitch, its RMS level, its peaks or its frame count. Pitch is counted from zero crossings,
 * so the tolerances have to allow for a crossing gained or lost at the edge of a window. The last
 * test feeds in lengths that make no sense and checks that the clip stays bounded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/EffectSynth.h"

namespace {

// Upward zero crossings per second over [from, to) seconds: the pitch of a clean tone.
double pitchBetween(const AudioClip& clip, double from, double to) {
    // The end is cut to the clip's length and the loop starts at a + 1, so both sample(i - 1) and
    // sample(i) stay inside the clip. The division uses the frames really covered, not the span
    // asked for.
    const auto a = static_cast<int64_t>(from * kAudioSampleRate);
    const auto b = std::min(static_cast<int64_t>(to * kAudioSampleRate), clip.frames());
    int crossings = 0;
    for (int64_t i = a + 1; i < b; ++i)
        if (clip.sample(i - 1, 0) <= 0.0f && clip.sample(i, 0) > 0.0f) ++crossings;
    return crossings / (static_cast<double>(b - a) / kAudioSampleRate);
}

double rms(const AudioClip& clip) {
    double sum = 0.0;
    for (float s : clip.samples()) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples().size()));
}

// With no attack or decay and full volume, the envelope leaves pitch and level measurements alone.
// The tone asks for one second, which is 48000 frames.
EffectParams steadyTone(Waveform wave, double frequency) {
    EffectParams p;
    p.wave = wave;
    p.frequency = frequency;
    p.attack = 0.0;
    p.sustain = 1.0;
    p.decay = 0.0;
    p.volume = 1.0;
    return p;
}

TEST(EffectSynth, LengthIsAttackPlusSustainPlusDecay) {
    EffectParams p;
    p.attack = 0.01;
    p.sustain = 0.1;
    p.decay = 0.25;
    // 0.01 + 0.1 + 0.25 = 0.36 s, and 0.36 * 48000 = 17280 frames.
    EXPECT_EQ(synthesizeEffect(p).frames(), 17280);
    EXPECT_EQ(synthesizeEffect(p).channels(), 1);
}

TEST(EffectSynth, SameParametersGiveTheSameSamplesAndTheSeedPicksTheNoise) {
    EffectParams p = steadyTone(Waveform::Noise, 2000.0);
    p.slide = -1.0;
    p.lowPass = 3000.0;
    const AudioClip first = synthesizeEffect(p);
    EXPECT_EQ(first.samples(), synthesizeEffect(p).samples());
    p.seed = 2;
    EXPECT_NE(first.samples(), synthesizeEffect(p).samples());
}

TEST(EffectSynth, NoiseIsNeitherSilentNorOneSided) {
    const AudioClip c = synthesizeEffect(steadyTone(Waveform::Noise, 4000.0));
    double mean = 0.0;
    for (float s : c.samples()) mean += s;
    mean /= static_cast<double>(c.frames());
    EXPECT_NEAR(mean, 0.0, 0.05);
    EXPECT_GT(rms(c), 0.3);
}

struct PitchCase {
    Waveform wave;
    double frequency;
};

class SteadyPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(SteadyPitch, SoundsAtTheStartFrequency) {
    const PitchCase c = GetParam();
    EXPECT_NEAR(pitchBetween(synthesizeEffect(steadyTone(c.wave, c.frequency)), 0.0, 1.0), c.frequency,
                c.frequency * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Waves, SteadyPitch,
                         ::testing::Values(PitchCase{Waveform::Sine, 440.0}, PitchCase{Waveform::Square, 1000.0},
                                           PitchCase{Waveform::Saw, 220.0}, PitchCase{Waveform::Triangle, 3000.0}));

TEST(EffectSynth, SlideRaisesThePitchByOctavesPerSecond) {
    EffectParams p = steadyTone(Waveform::Sine, 400.0);
    p.slide = 1.0;
    const AudioClip c = synthesizeEffect(p);
    // The expected pitch is the one at the middle of the window, 400 * 2^0.025, or about 407 Hz.
    // In 0.05 s one crossing more or less shifts the result by 20 Hz, hence the wide tolerance.
    EXPECT_NEAR(pitchBetween(c, 0.0, 0.05), 400.0 * std::exp2(0.025), 30.0);
    EXPECT_NEAR(pitchBetween(c, 0.95, 1.0), 400.0 * std::exp2(0.975), 40.0);
}

TEST(EffectSynth, DeltaSlideBendsTheSlide) {
    EffectParams p = steadyTone(Waveform::Sine, 800.0);
    p.slide = 0.0;
    p.deltaSlide = -2.0;  // after t seconds the pitch is 2^(-t^2) times the start
    const AudioClip c = synthesizeEffect(p);
    // Half a second in, the pitch should be 800 * 2^-0.25, about 673 Hz. One crossing counts for
    // 10 Hz in this 0.1 s window.
    EXPECT_NEAR(pitchBetween(c, 0.45, 0.55), 800.0 * std::exp2(-0.25), 20.0);
}

TEST(EffectSynth, ArpeggioJumpsOnceAtItsTime) {
    EffectParams p = steadyTone(Waveform::Sine, 440.0);
    p.arpeggio = 12.0;
    p.arpeggioAt = 0.5;
    const AudioClip c = synthesizeEffect(p);
    // Twelve semitones double 440 to 880. The windows keep 10 ms away from the jump so that
    // neither mixes the two pitches.
    EXPECT_NEAR(pitchBetween(c, 0.0, 0.49), 440.0, 5.0);
    EXPECT_NEAR(pitchBetween(c, 0.51, 1.0), 880.0, 5.0);
}

TEST(EffectSynth, AFallingSlideEndsTheSoundAtTheMinimumFrequency) {
    EffectParams p = steadyTone(Waveform::Square, 1000.0);
    p.slide = -4.0;  // two octaves down, to 250 Hz, after half a second
    p.minFrequency = 250.0;
    // The tone asks for 48000 frames, but reaching the minimum frequency cuts it off at 24000.
    EXPECT_NEAR(static_cast<double>(synthesizeEffect(p).frames()), 24000.0, 2.0);
}

TEST(EffectSynth, VibratoSwingsThePitchBothWays) {
    EffectParams p = steadyTone(Waveform::Sine, 1000.0);
    p.vibratoDepth = 2.0;
    p.vibratoRate = 2.0;
    const AudioClip c = synthesizeEffect(p);
    // At two swings a second the pitch is raised from 0 to 0.25 s and lowered from 0.25 to 0.5 s.
    // Each window lies within one half, because a longer one would average the swing away.
    EXPECT_GT(pitchBetween(c, 0.05, 0.20), 1050.0);  // near the top of the swing at 0.125 s
    EXPECT_LT(pitchBetween(c, 0.30, 0.45), 950.0);   // and the bottom at 0.375 s
}

class SquareDuty : public ::testing::TestWithParam<double> {};

TEST_P(SquareDuty, HighPartOfEachPeriodFollowsTheDuty) {
    EffectParams p = steadyTone(Waveform::Square, 100.0);
    p.duty = GetParam();
    const AudioClip c = synthesizeEffect(p);
    int high = 0;
    for (float s : c.samples()) high += s > 0.0f ? 1 : 0;
    // A 100 Hz period is 480 frames long, so a duty of 0.125 should give about 60 positive samples
    // in each.
    EXPECT_NEAR(static_cast<double>(high) / static_cast<double>(c.frames()), GetParam(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Duties, SquareDuty, ::testing::Values(0.125, 0.25, 0.5, 0.75));

TEST(EffectSynth, LowPassTakesTheEdgeOffAndHighPassTheBody) {
    const EffectParams plain = steadyTone(Waveform::Square, 3000.0);
    EffectParams low = plain;
    low.lowPass = 300.0;
    EXPECT_LT(rms(synthesizeEffect(low)), 0.3 * rms(synthesizeEffect(plain)));

    const EffectParams deep = steadyTone(Waveform::Sine, 100.0);
    EffectParams high = deep;
    high.highPass = 2000.0;
    EXPECT_LT(rms(synthesizeEffect(high)), 0.1 * rms(synthesizeEffect(deep)));
}

TEST(EffectSynth, EnvelopeRisesHoldsWithPunchAndFalls) {
    EffectParams p = steadyTone(Waveform::Square, 200.0);
    p.attack = 0.1;
    p.sustain = 0.1;
    p.punch = 0.5;
    p.decay = 0.1;
    p.volume = 0.5;
    const AudioClip c = synthesizeEffect(p);
    // Takes absolute values because a square wave spends part of its period below zero. At 200 Hz
    // a period lasts 5 ms, so a 10 ms window holds two of them.
    auto peak = [&](double from, double to) {
        float m = 0.0f;
        for (auto i = static_cast<int64_t>(from * kAudioSampleRate); i < static_cast<int64_t>(to * kAudioSampleRate); ++i)
            m = std::max(m, std::abs(c.sample(i, 0)));
        return m;
    };
    // The attack climbs to 0.5 in 0.1 s, so it has reached about 0.05 after 0.01 s.
    EXPECT_LT(peak(0.0, 0.01), 0.06);
    EXPECT_NEAR(peak(0.1, 0.11), 0.75, 0.05);  // full level plus half again
    // The punch fades during the sustain. With a tenth of it left the level is 0.5 * (1 + 0.5 *
    // 0.1) = 0.525.
    EXPECT_NEAR(peak(0.19, 0.2), 0.52, 0.05);
    EXPECT_LT(peak(0.29, 0.3), 0.06);
}

TEST(EffectSynth, LoudSettingsStayWithinFullScale) {
    EffectParams p = steadyTone(Waveform::Saw, 60.0);
    p.punch = 1.0;
    p.lowPass = 200.0;
    p.resonance = 0.95;
    const AudioClip clip = synthesizeEffect(p);
    // Without this check an empty clip would pass, since the loop below would have nothing to
    // test.
    ASSERT_GT(clip.frames(), 0);
    for (float s : clip.samples()) ASSERT_LE(std::abs(s), 1.0f);
}

// Parameters made in code skip the file checks; the buffer must stay bounded.
TEST(EffectSynth, LengthsFromCodeAreBoundedToTheLongestEffect) {
    EffectParams p;
    p.attack = 1e12;
    // NaN fails every ordered comparison, so a limit written as a simple comparison may let it
    // through. Converting NaN or an oversized double to an integer frame count is undefined in
    // C++.
    p.sustain = std::numeric_limits<double>::quiet_NaN();
    p.decay = 1e9;
    const AudioClip clip = synthesizeEffect(p);
    EXPECT_LE(clip.frames(), static_cast<int64_t>(kMaxEffectSeconds * kAudioSampleRate));
    EXPECT_GT(clip.frames(), 0);
    // Negative lengths count as nothing and must not wrap into a huge buffer size.
    p.attack = -5.0;
    p.sustain = 0.0;
    p.decay = -1.0;
    EXPECT_EQ(synthesizeEffect(p).frames(), 0);
}

}  // namespace
