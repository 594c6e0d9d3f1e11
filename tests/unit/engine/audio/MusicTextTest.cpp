/*
 * Parses songs written as text and checks the notes, instruments, tempo and loop point that come
 * out, or the error that is raised. Good texts go through parseSong and are compared in ticks,
 * mostly by way of the small N records that notesOf builds. Faulty texts must throw
 * MusicSyntaxError, and the table of them also fixes the line, the column and part of the message.
 * The remaining tests guard against input that is too large or that expands into too much work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioContentError.h"
#include "engine/audio/MusicText.h"

namespace {

// Expected times are written as fractions of a quarter note. A dotted sixteenth is 3 * Q / 8, so
// the integer division is exact only if Q is a multiple of 8.
constexpr int64_t Q = TempoMap::kTicksPerQuarter;

// start tick, key-up tick and the pitches of one note
struct N {
    int64_t start;
    int64_t release;
    // Each pair is an offset in ticks from the start of the note and a MIDI number. Tied notes of
    // different pitch form one note with several pairs: c4 & > c4 & d8 gives 60 at 0, 72 at Q and
    // 74 at 2 * Q.
    std::vector<std::pair<int64_t, int>> pitches;
    bool operator==(const N&) const = default;
};

// Leaves out instrument and volume, which have a test of their own, so that the timing table stays
// short.
std::vector<N> notesOf(const SongVoice& v) {
    std::vector<N> out;
    for (const SongNote& n : v.notes) out.push_back(N{n.startTick, n.releaseTick, n.pitches});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as N.
// Without it a failed comparison would print raw bytes.
void PrintTo(const N& n, std::ostream* os) {
    *os << "{" << n.start << ", " << n.release << ", [";
    for (auto [at, midi] : n.pitches) *os << "(" << at << ", " << midi << ")";
    *os << "]}";
}

struct TimingCase {
    const char* text;
    std::vector<N> notes;
    // Where the voice ends, which may be later than the last release because of rests or a
    // shortened gate.
    int64_t endTick;
};

class NoteTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(NoteTiming, CommandsGiveTheseNotes) {
    const TimingCase& c = GetParam();
    const Song song = parseSong(c.text);
    // This must be an ASSERT, since the lines below index the first voice and would read out of
    // bounds if there were none.
    ASSERT_EQ(song.voices.size(), 1u);
    EXPECT_EQ(notesOf(song.voices[0]), c.notes) << c.text;
    EXPECT_EQ(song.voices[0].endTick, c.endTick) << c.text;
}

// Octave 4 and quarter notes are the defaults, so a bare c is 60 and Q long. Dots add halves: c2..
// is 2Q + Q + Q/2 = 7Q/2. With q4 a note sounds for half its length but still takes up all of it;
// in a tie only the last part is shortened, so c4&c4 is released at 3Q/2. A repeat without a
// number plays twice, and '|' leaves the last round early, so [c | d]3 lasts 5Q. An octave set
// inside a repeat stays in force after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteTiming,
    ::testing::Values(
        TimingCase{"A c d e", {{0, Q, {{0, 60}}}, {Q, 2 * Q, {{0, 62}}}, {2 * Q, 3 * Q, {{0, 64}}}}, 3 * Q},
        TimingCase{"A l8 c c4 c", {{0, Q / 2, {{0, 60}}}, {Q / 2, 3 * Q / 2, {{0, 60}}}, {3 * Q / 2, 2 * Q, {{0, 60}}}},
                   2 * Q},
        TimingCase{"A c4. c2..", {{0, 3 * Q / 2, {{0, 60}}}, {3 * Q / 2, 3 * Q / 2 + 7 * Q / 2, {{0, 60}}}}, 5 * Q},
        TimingCase{"A l16. c", {{0, 3 * Q / 8, {{0, 60}}}}, 3 * Q / 8},
        TimingCase{"A o5 c > c < < c o0 c", {{0, Q, {{0, 72}}}, {Q, 2 * Q, {{0, 84}}}, {2 * Q, 3 * Q, {{0, 60}}},
                                            {3 * Q, 4 * Q, {{0, 12}}}},
                   4 * Q},
        TimingCase{"A c+ d- e# f-- b+", {{0, Q, {{0, 61}}}, {Q, 2 * Q, {{0, 61}}}, {2 * Q, 3 * Q, {{0, 65}}},
                                        {3 * Q, 4 * Q, {{0, 63}}}, {4 * Q, 5 * Q, {{0, 72}}}},
                   5 * Q},
        TimingCase{"A q4 c d2", {{0, Q / 2, {{0, 60}}}, {Q, 2 * Q, {{0, 62}}}}, 3 * Q},
        TimingCase{"A c4^8^16 r8^8 d", {{0, Q + Q / 2 + Q / 4, {{0, 60}}}, {Q * 11 / 4, Q * 15 / 4, {{0, 62}}}},
                   Q * 15 / 4},
        TimingCase{"A c4&c8 d", {{0, 3 * Q / 2, {{0, 60}}}, {3 * Q / 2, 5 * Q / 2, {{0, 62}}}}, 5 * Q / 2},
        TimingCase{"A c4 & > c4 & d8", {{0, 5 * Q / 2, {{0, 60}, {Q, 72}, {2 * Q, 74}}}}, 5 * Q / 2},
        TimingCase{"A q4 c4&c4", {{0, 3 * Q / 2, {{0, 60}}}}, 2 * Q},
        TimingCase{"A r c r2", {{Q, 2 * Q, {{0, 60}}}}, 4 * Q},
        TimingCase{"A [c d]3", {{0, Q, {{0, 60}}}, {Q, 2 * Q, {{0, 62}}}, {2 * Q, 3 * Q, {{0, 60}}},
                               {3 * Q, 4 * Q, {{0, 62}}}, {4 * Q, 5 * Q, {{0, 60}}}, {5 * Q, 6 * Q, {{0, 62}}}},
                   6 * Q},
        TimingCase{"A [c | d]3", {{0, Q, {{0, 60}}}, {Q, 2 * Q, {{0, 62}}}, {2 * Q, 3 * Q, {{0, 60}}},
                                  {3 * Q, 4 * Q, {{0, 62}}}, {4 * Q, 5 * Q, {{0, 60}}}},
                   5 * Q},
        TimingCase{"A [[c]2 d] ", {{0, Q, {{0, 60}}}, {Q, 2 * Q, {{0, 60}}}, {2 * Q, 3 * Q, {{0, 62}}},
                                   {3 * Q, 4 * Q, {{0, 60}}}, {4 * Q, 5 * Q, {{0, 60}}}, {5 * Q, 6 * Q, {{0, 62}}}},
                   6 * Q},
        TimingCase{"A [o5 c]2 c", {{0, Q, {{0, 72}}}, {Q, 2 * Q, {{0, 72}}}, {2 * Q, 3 * Q, {{0, 72}}}}, 3 * Q},
        TimingCase{"A c ; d e\n\n   ; only a comment\nA  e", {{0, Q, {{0, 60}}}, {Q, 2 * Q, {{0, 64}}}}, 2 * Q}));

// Each key has its own value, so mixed-up fields are noticed. The notes keep the instrument and
// volume in force when they were written, and @0 works although the text does not define it.
TEST(MusicText, NotesCarryInstrumentAndVolumeAndInstrumentsTheirKeys) {
    const Song song = parseSong(
        "@3 wave=saw attack=0.1 decay=0.2 sustain=0.3 release=0.4 volume=0.5 duty=0.2 vibrato=1 vibratoRate=6 "
        "vibratoDelay=0.7 slide=-2 lowPass=900 seed=12\n"
        "A v7 @3 c @0 v15 d");
    const Instrument& ins = song.instruments.at(3);
    EXPECT_EQ(ins.wave, Waveform::Saw);
    EXPECT_EQ(ins.attack, 0.1);
    EXPECT_EQ(ins.decay, 0.2);
    EXPECT_EQ(ins.sustain, 0.3);
    EXPECT_EQ(ins.release, 0.4);
    EXPECT_EQ(ins.volume, 0.5);
    EXPECT_EQ(ins.duty, 0.2);
    EXPECT_EQ(ins.vibrato, 1.0);
    EXPECT_EQ(ins.vibratoRate, 6.0);
    EXPECT_EQ(ins.vibratoDelay, 0.7);
    EXPECT_EQ(ins.slide, -2.0);
    EXPECT_EQ(ins.lowPass, 900.0);
    EXPECT_EQ(ins.seed, 12u);
    const auto& notes = song.voices[0].notes;
    EXPECT_EQ(notes[0].instrument, 3);
    EXPECT_EQ(notes[0].volume, 7);
    EXPECT_EQ(notes[1].instrument, 0);
    EXPECT_EQ(notes[1].volume, 15);
}

// The second C line continues the first, so that voice has two notes and stays ahead of A. Both
// voices last 2 * Q.
TEST(MusicText, VoicesKeepTheirLettersInOrderOfFirstLine) {
    const Song song = parseSong("C c\nA d d\nC e");
    ASSERT_EQ(song.voices.size(), 2u);
    EXPECT_EQ(song.voices[0].name, 'C');
    EXPECT_EQ(song.voices[0].notes.size(), 2u);
    EXPECT_EQ(song.voices[1].name, 'A');
    EXPECT_EQ(song.endTick, 2 * Q);
}

// The default tempo gives half a second for the first quarter. From Q on, t60 makes each quarter
// last a second: 0.5, 1.5 and 2.5. The change still holds at 3 * Q, after voice A has ended.
TEST(MusicText, TempoSetInOneVoiceTimesEveryVoice) {
    const Song song = parseSong("A c t60 c\nB c c c");
    EXPECT_DOUBLE_EQ(song.tempo.seconds(Q), 0.5);
    EXPECT_DOUBLE_EQ(song.tempo.seconds(2 * Q), 1.5);
    EXPECT_DOUBLE_EQ(song.tempo.seconds(3 * Q), 2.5);
}

// Both changes fall on tick 0. If the tempo of voice A won, the quarter would last about 0.67 s
// instead of 1 s.
TEST(MusicText, OfTwoTempoChangesAtOneMomentTheLaterVoiceWins) {
    const Song song = parseSong("A t90 c\nB t60 c");
    EXPECT_DOUBLE_EQ(song.tempo.tempoAt(0), 60.0);
    EXPECT_DOUBLE_EQ(song.tempo.seconds(Q), 1.0);
}

// Voice A reaches L after one quarter and voice B after two eighths, both at tick Q. Voice C has
// no L, which is allowed. The song ends at 3 * Q.
TEST(MusicText, LoopPointIsTheSameMomentInEveryVoiceThatHasOne) {
    const Song song = parseSong("A c L d e\nB l8 c c L g4 a4\nC c d e");
    ASSERT_TRUE(song.loopTick.has_value());
    EXPECT_EQ(*song.loopTick, Q);
    EXPECT_EQ(song.endTick, 3 * Q);
    EXPECT_FALSE(parseSong("A c d").loopTick.has_value());
}

// Line and column both count from 1, and the column includes the voice letter and the spaces.
struct BadText {
    const char* text;
    int line;
    int column;
    const char* messagePart;
};

class BadSongText : public ::testing::TestWithParam<BadText> {};

// Checking the position as well as the message makes sure an author is pointed at the right spot.
// FAIL handles text that is accepted by mistake.
TEST_P(BadSongText, IsRefusedAtItsLineAndColumn) {
    const BadText c = GetParam();
    try {
        parseSong(c.text);
        FAIL() << "accepted: " << c.text;
    } catch (const MusicSyntaxError& e) {
        EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
        EXPECT_EQ(e.column(), c.column) << c.text << " -> " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
}

// The column points at the part that is wrong: at the number for c7, at the command for o9, and at
// the opening bracket for a repeat that is never closed. Eight nested repeats are allowed, so the
// ninth '[' at column 11 is refused. The last row asks for 99 * 99 whole notes of 12 seconds each,
// and the error names the note inside the repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSongText,
    ::testing::Values(BadText{"A c x", 1, 5, "unknown command 'x'"}, BadText{"A c\nA d  y", 2, 6, "unknown command"},
                      BadText{"A C", 1, 3, "unknown command 'C'"}, BadText{"A c7", 1, 4, "does not divide"},
                      BadText{"A l", 1, 4, "a number must follow"}, BadText{"A c1234567", 1, 4, "too large"},
                      BadText{"A c256.", 1, 4, "too many dots"}, BadText{"A c4....", 1, 4, "three dots"},
                      BadText{"A o9 c", 1, 3, "octave"}, BadText{"A o8 > c", 1, 6, "octave out of range"},
                      BadText{"A o0 c-------------", 1, 6, "note out of range"}, BadText{"A c ]", 1, 5, "without '['"},
                      BadText{"A c\nA [c d", 2, 3, "never closed"}, BadText{"A c | d", 1, 5, "outside a repeat"},
                      BadText{"A [c | d | e]", 1, 10, "only one '|'"}, BadText{"A [c]100", 1, 5, "1-99"},
                      BadText{"A [[[[[[[[[c]]]]]]]]]", 1, 11, "nested too deeply"},
                      BadText{"A @5 c", 1, 3, "@5 is not defined"}, BadText{"A t10 c", 1, 3, "tempo"},
                      BadText{"A v16 c", 1, 3, "volume"}, BadText{"A q0 c", 1, 3, "gate"},
                      BadText{"A r&c", 1, 4, "must follow a note"}, BadText{"A c d&", 1, 6, "end of the voice"},
                      BadText{"A c& r", 1, 6, "must be followed by a note"},
                      BadText{"A c& [d]", 1, 6, "must be followed by a note"},
                      BadText{"a c d", 1, 1, "voice letter"}, BadText{"  Ac d", 1, 3, "voice letter"},
                      BadText{"@1 wave=piano", 1, 4, "wave must be"}, BadText{"@1 attack", 1, 4, "key=value"},
                      BadText{"@1 colour=3", 1, 4, "unknown instrument key"},
                      BadText{"@1 attack=-1", 1, 4, "out of range"}, BadText{"@1 attack=fast", 1, 4, "number"},
                      BadText{"@100", 1, 2, "0-99"}, BadText{"@1\n@1", 2, 2, "defined twice"},
                      BadText{"A c L d L e", 1, 9, "only one loop point"},
                      BadText{"A c L d\nB c d L e", 2, 7, "not at the same time as voice A"},
                      BadText{"A c d L", 1, 7, "nothing to repeat"}, BadText{"", 1, 1, "no voice lines"},
                      BadText{"A r0", 1, 4, "does not divide"}, BadText{"A o4", 1, 3, "no notes or rests"},
                      BadText{"A t20 [[c1]99]99", 1, 9, "ten minutes"}));

// Eight levels of 99 rounds make about 9 * 10^15 passes, so refusal has to come during expansion,
// not after it. The three texts differ in what a pass adds: a short note, nothing at all, or a
// rest. The middle one gains neither time nor notes, so a limit on length alone would not stop it.
TEST(MusicText, RepeatsThatWouldRunForeverAreRefused) {
    EXPECT_THROW(parseSong("A [[[[[[[[c64]99]99]99]99]99]99]99]99"), MusicSyntaxError);
    EXPECT_THROW(parseSong("A [[[[[[[[|]99]99]99]99]99]99]99]99"), MusicSyntaxError);
    EXPECT_THROW(parseSong("A [[[[[[[[r1]99]99]99]99]99]99]99]99"), MusicSyntaxError);
}

TEST(MusicText, TenMinutesAtTheSlowestTempoIsTheLimit) {
    // 200 quarters at 20 per minute are exactly ten minutes; one more is too long.
    EXPECT_NO_THROW(parseSong("A t20 [c1]50"));
    EXPECT_THROW(parseSong("A t20 [c1]50 c"), MusicSyntaxError);
}

// The voice letter and the space put the text two bytes over the limit. The rest consists of valid
// notes, so no syntax fault is there to cause the error.
TEST(MusicText, OversizedTextIsRefusedBeforeReading) {
    const std::string huge = "A " + std::string(kMaxSongTextBytes, 'c');
    EXPECT_THROW(parseSong(huge), MusicSyntaxError);
}

}  // namespace
