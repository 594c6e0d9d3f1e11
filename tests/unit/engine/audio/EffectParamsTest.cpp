/*
 * Checks how JSON text becomes effect parameters, and how faulty text is turned down. Both paths
 * parse a string with nlohmann::json and hand the result to effectParamsFromJson. One test
 * compares each field of a good object, while a table of bad objects runs through a parameterized
 * test that expects an AudioContentError whose message contains a given fragment.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioContentError.h"
#include "engine/audio/EffectParams.h"

namespace {

// Almost all values differ, so two swapped keys show up as a mismatch. The string under "comment"
// is accepted, although a misspelled key is refused further down.
TEST(EffectParams, ReadsEveryKeyIntoItsOwnField) {
    const auto p = effectParamsFromJson(nlohmann::json::parse(R"({
        "wave": "noise", "attack": 0.01, "sustain": 0.02, "punch": 0.3, "decay": 0.04,
        "frequency": 500, "minFrequency": 50, "slide": -1.5, "deltaSlide": 0.5,
        "vibratoDepth": 1, "vibratoRate": 6, "arpeggio": 7, "arpeggioAt": 0.03,
        "duty": 0.25, "dutySweep": 0.1, "lowPass": 4000, "lowPassSweep": -2, "resonance": 0.4,
        "highPass": 100, "highPassSweep": 1, "volume": 0.7, "seed": 99, "comment": "anything"
    })"));
    EXPECT_EQ(p.wave, Waveform::Noise);
    EXPECT_EQ(p.attack, 0.01);
    EXPECT_EQ(p.sustain, 0.02);
    EXPECT_EQ(p.punch, 0.3);
    EXPECT_EQ(p.decay, 0.04);
    EXPECT_EQ(p.frequency, 500);
    EXPECT_EQ(p.minFrequency, 50);
    EXPECT_EQ(p.slide, -1.5);
    EXPECT_EQ(p.deltaSlide, 0.5);
    EXPECT_EQ(p.vibratoDepth, 1);
    EXPECT_EQ(p.vibratoRate, 6);
    EXPECT_EQ(p.arpeggio, 7);
    EXPECT_EQ(p.arpeggioAt, 0.03);
    EXPECT_EQ(p.duty, 0.25);
    EXPECT_EQ(p.dutySweep, 0.1);
    EXPECT_EQ(p.lowPass, 4000);
    EXPECT_EQ(p.lowPassSweep, -2);
    EXPECT_EQ(p.resonance, 0.4);
    EXPECT_EQ(p.highPass, 100);
    EXPECT_EQ(p.highPassSweep, 1);
    EXPECT_EQ(p.volume, 0.7);
    EXPECT_EQ(p.seed, 99u);
}

struct BadEffect {
    const char* json;
    const char* messagePart;
};

class BadEffectFile : public ::testing::TestWithParam<BadEffect> {};

// FAIL covers the case where nothing is thrown. An exception of another type is not caught here,
// so it fails the test as well.
TEST_P(BadEffectFile, IsRefusedNamingTheFault) {
    const BadEffect c = GetParam();
    try {
        effectParamsFromJson(nlohmann::json::parse(c.json));
        FAIL() << "accepted " << c.json;
    } catch (const AudioContentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
}

// The last row passes each single limit but adds up to 4 + 4 + 4 = 12 seconds, so the total needs
// its own check.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadEffectFile,
    ::testing::Values(BadEffect{R"([1, 2])", "JSON object"}, BadEffect{R"({"wave": "piano"})", "\"wave\""},
                      BadEffect{R"({"wave": 3})", "\"wave\""}, BadEffect{R"({"frequnecy": 440})", "unknown key"},
                      BadEffect{R"({"frequency": "high"})", "must be a number"},
                      BadEffect{R"({"frequency": 5})", "from 10 to 20000"},
                      BadEffect{R"({"volume": 1.5})", "\"volume\""}, BadEffect{R"({"duty": 0})", "\"duty\""},
                      BadEffect{R"({"seed": -1})", "\"seed\""}, BadEffect{R"({"seed": 1.5})", "\"seed\""},
                      BadEffect{R"({"sustain": 11})", "\"sustain\""},
                      BadEffect{R"({"attack": 0, "sustain": 0, "decay": 0})", "no length"},
                      BadEffect{R"({"attack": 4, "sustain": 4, "decay": 4})", "longer than 10 seconds"}));

}  // namespace
