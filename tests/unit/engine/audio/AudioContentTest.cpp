/*
 * Loads the game's audio folder once for the whole suite and checks what comes out: files load
 * without errors, numbered tables have the right sizes and gaps, music loops or ends as the battle
 * and field need, and peaks stay within limits. The tests only read the shared static library,
 * which SetUpTestSuite fills before the first of them runs. The loop length test goes around the
 * library and parses the song files itself, because it needs the ticks of each voice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/MusicText.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace {

const std::filesystem::path kAudioContent = std::filesystem::path(LUMINATA_CONTENT_DIR) / "audio";

// Takes magnitudes, so a negative swing counts as much as a positive one. A clip without samples
// gives 0.
float peakOf(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
    return peak;
}

// The game's own sounds, loaded once: rendering every song takes a while.
class AudioContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library = std::make_unique<AudioLibrary>();
        // The error count is global. Clearing it just before the load and reading it right after
        // keeps errors from elsewhere out of this result.
        resetContentErrorCount();
        loaded = library->loadFolder(kAudioContent);
        errors = contentErrorCount();
        // Set LUMINATA_AUDIO_WAV_DIR to listen to everything the game plays.
        if (const char* dir = std::getenv("LUMINATA_AUDIO_WAV_DIR"); dir && *dir) {
            for (const std::string& name : library->names()) {
                std::filesystem::path file = std::filesystem::path(dir) / (name + ".wav");
                // Clip names contain slashes, as in "se/confirm", so the file goes into a
                // subfolder that has to exist before writing.
                std::filesystem::create_directories(file.parent_path());
                std::string error;
                writeWav(*library->clip(name), file, error);
            }
        }
    }
    static void TearDownTestSuite() { library.reset(); }

    // An unknown name gives an empty list, so a size assertion reports the missing table instead
    // of a null pointer being followed.
    static const std::vector<AudioClipPtr>& table(const char* name) {
        static const std::vector<AudioClipPtr> none;
        const auto* t = library->table(name);
        return t ? *t : none;
    }

    // Static because googletest builds a new fixture object for each test, while the loaded clips
    // must last from SetUpTestSuite to TearDownTestSuite.
    static inline std::unique_ptr<AudioLibrary> library;
    static inline int loaded = 0;
    static inline int errors = 0;
};

TEST_F(AudioContent, EveryFileLoadsWithoutErrors) {
    EXPECT_EQ(errors, 0);
    EXPECT_GT(loaded, 100);
}

struct TableCase {
    const char* name;
    size_t size;
    std::vector<size_t> unused;  // numbers no screen plays
};

// Every sound number the screens use must hold a clip, in the screens' numbering.
TEST_F(AudioContent, TablesHaveEveryNumberTheScreensPlay) {
    const TableCase cases[] = {
        {"field_se", 24, {}},       {"battle_se", 62, {1}}, {"title_se", 9, {0}},  {"menu_se", 14, {0, 1, 2}},
        {"box_se", 4, {0}},         {"lab_se", 9, {}},      {"lobby_se", 5, {}},   {"step_se", 6, {}},
        {"attack_se", 5, {}},       {"field_bgm", 10, {}},  {"battle_bgm", 12, {}}};
    for (const TableCase& c : cases) {
        const auto& clips = table(c.name);
        // Stops at a wrong size, since the slot numbers checked below would then mean little.
        ASSERT_EQ(clips.size(), c.size) << c.name;
        for (size_t i = 0; i < clips.size(); ++i) {
            const bool unused = std::find(c.unused.begin(), c.unused.end(), i) != c.unused.end();
            // Works both ways: a used number needs a clip and an unused one must be empty. In
            // battle_se, slot 1 has to be null and the other 61 must not be.
            EXPECT_EQ(clips[i] == nullptr, unused) << c.name << "[" << i << "]";
        }
    }
}

TEST_F(AudioContent, JinglesPlayOnceAndBattleMusicLoopsAfterItsIntro) {
    const auto& bgm = table("battle_bgm");
    const auto& intro = table("battle_intro");
    ASSERT_EQ(bgm.size(), 12u);
    ASSERT_EQ(intro.size(), bgm.size());
    // Slots 2, 8 and 9 are the jingles: they end by themselves and have no intro. The other slots
    // are checked in the loop below.
    for (size_t jingle : {2u, 8u, 9u}) {
        EXPECT_FALSE(bgm[jingle]->loopRegion().has_value()) << jingle;
        EXPECT_EQ(intro[jingle], nullptr) << jingle;
        EXPECT_LT(bgm[jingle]->lengthSeconds(), 10.0) << jingle;
    }
    for (size_t n = 0; n < bgm.size(); ++n) {
        if (n == 2 || n == 8 || n == 9) continue;
        EXPECT_TRUE(bgm[n]->loopRegion().has_value()) << n;
        // An intro is optional, but one with a loop region would never end and hand over to the
        // looping part.
        if (intro[n]) {
            EXPECT_FALSE(intro[n]->loopRegion().has_value()) << n;
            EXPECT_LT(intro[n]->lengthSeconds(), 8.0) << n;
        }
    }
    for (const auto& music : table("field_bgm")) EXPECT_TRUE(music->loopRegion().has_value()) << music->name();
}

// Songs render at most to full scale: the renderer clamps, so a sample at the rail
// means the voices were written too loud and were cut.
TEST_F(AudioContent, SongsNeverReachFullScaleAndAreNotTooQuiet) {
    for (const std::string& name : library->names()) {
        // rfind limited to position 0 can match only at the start, so this skips every name
        // outside "bgm/".
        if (name.rfind("bgm/", 0) != 0) continue;
        const float peak = peakOf(*library->clip(name));
        EXPECT_LT(peak, 0.98f) << name;
        EXPECT_GT(peak, 0.25f) << name;
    }
}

// Screens play effects at volume scale 2, footsteps and attacks at 3, on sources
// at full volume: the effect alone must still fit in full scale.
TEST_F(AudioContent, EffectsFitInFullScaleAtTheScaleTheyArePlayedAt) {
    struct Scaled {
        const char* table;
        float scale;
    };
    for (const Scaled s : {Scaled{"field_se", 2.0f}, Scaled{"battle_se", 2.0f}, Scaled{"title_se", 2.0f},
                           Scaled{"menu_se", 2.0f}, Scaled{"box_se", 2.0f}, Scaled{"lab_se", 2.0f},
                           Scaled{"lobby_se", 1.0f}, Scaled{"step_se", 3.0f}, Scaled{"attack_se", 3.0f}}) {
        for (const auto& clip : table(s.table)) {
            if (!clip) continue;
            const float peak = peakOf(*clip);
            // The limits apply after scaling. For step_se at scale 3 the clip's own peak may be at
            // most about 0.333 and must be above about 0.033.
            EXPECT_LE(peak * s.scale, 1.0f) << s.table << ": " << clip->name();
            EXPECT_GT(peak * s.scale, 0.1f) << s.table << ": " << clip->name();
        }
    }
}

// A looping song whose voices end at different times would repeat with a hole or
// a cut-off phrase in the shorter voices.
TEST_F(AudioContent, LoopingSongsEndEveryVoiceTogetherAndLoopForTwentyToSixtySeconds) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAudioContent)) {
        if (entry.path().extension() != ".mml") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Song song = parseSong(text);
        const std::string name = entry.path().filename().string();
        for (const SongVoice& voice : song.voices)
            EXPECT_EQ(voice.endTick, song.endTick) << name << " voice " << voice.name;
        // Songs without a loop point have had their voices compared above, but there is no
        // repeated stretch to time.
        if (!song.loopTick) continue;
        // Both ticks are converted to seconds through the song's tempo before subtracting. A song
        // that ends at 50 s and loops back to 8 s repeats 42 s, which is within the limits.
        const double repeated = song.tempo.seconds(song.endTick) - song.tempo.seconds(*song.loopTick);
        EXPECT_GE(repeated, 20.0) << name;
        EXPECT_LE(repeated, 60.0) << name;
        ++checked;
    }
    // Keeps the test from passing when few or no looping songs were found.
    EXPECT_GE(checked, 12);
}

TEST_F(AudioContent, AWavFileHoldsTheClipAs16BitPcm) {
    const AudioClipPtr clip = library->clip("se/confirm");
    ASSERT_NE(clip, nullptr);
    const auto file = std::filesystem::temp_directory_path() / "luminata_confirm.wav";
    std::string error;
    ASSERT_TRUE(writeWav(*clip, file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header, then one 16-bit sample per frame: 1000 frames make 2044 bytes.
    ASSERT_EQ(bytes.size(), 44 + 2 * static_cast<size_t>(clip->frames()));
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // Reads a little-endian number from its highest byte down: 80 BB 00 00 becomes 0x0000BB80,
    // which is 48000. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended.
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    // In a plain 44-byte WAV header the sample rate is at offset 24 and the size of the sample
    // data at offset 40.
    EXPECT_EQ(u32(24), 48000u);
    EXPECT_EQ(u32(40), 2 * static_cast<uint32_t>(clip->frames()));
    // The loudest sample comes back within one step of 16 bits.
    int16_t loudest = 0;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        // The low byte comes first. Narrowing to int16_t restores the sign, so FF FF reads as -1
        // and not 65535.
        const auto v = static_cast<int16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8));
        loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(v)));
    }
    EXPECT_NEAR(loudest / 32767.0, peakOf(*clip), 1.0 / 32767.0 + 1e-6);
    std::filesystem::remove(file);
}

}  // namespace
