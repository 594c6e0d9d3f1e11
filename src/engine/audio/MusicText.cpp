/*
 * Compiles song text into a Song of timed notes. Lines are sorted first: instrument lines fill the
 * song's table, and voice lines become tokens appended to that voice's list. Each list is then
 * folded into a tree of nested repeats, and a VoicePlayer walks the tree, keeping tick, octave,
 * length, volume and gate as it emits notes. Voices run only after all lines are read, so an
 * instrument may be defined below its first use. Tempo changes and the count of commands run are
 * shared by all voices. Anything invalid throws MusicSyntaxError with its line and column.
 */
#include "engine/audio/MusicText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioContentError.h"

namespace {

constexpr int64_t kWholeNote = 4 * TempoMap::kTicksPerQuarter;
// Even at the fastest tempo ten minutes hold no more ticks than this, so a voice
// can be stopped early without the tempo map.
constexpr int64_t kMaxTicks = static_cast<int64_t>(kMaxSongSeconds * 400.0 / 60.0) * TempoMap::kTicksPerQuarter;
// Repeats can multiply a short text into endless work; count every command run.
constexpr int64_t kMaxCommandsRun = 1'000'000;
constexpr size_t kMaxNotesPerVoice = 100'000;
constexpr int kMaxRepeatDepth = 8;
// Six digits give at most 999999, so a number that passes this limit fits an int.
constexpr int kMaxNumberDigits = 6;

// Both counts start at 1, as shown in error messages.
struct Pos {
    int line = 1;
    int column = 1;
};

[[noreturn]] void fail(Pos p, const std::string& message) { throw MusicSyntaxError(p.line, p.column, message); }

enum class Op {
    Note,
    Rest,
    Extend,
    Tie,
    Octave,
    OctaveUp,
    OctaveDown,
    Length,
    Tempo,
    Volume,
    Instrument,
    Gate,
    LoopPoint,
    RepeatOpen,
    RepeatClose,
    RepeatBreak,
};

// One command as written. Its text position travels along so that errors found while playing still
// point into the source.
struct Token {
    Op op = Op::Note;
    Pos pos;
    int value = 0;       // semitone above c for notes, the number for other commands
    int64_t length = 0;  // resolved ticks; 0 takes the default length
    int dots = 0;        // dots on a default length
};

// A command in the tree; body and count are filled for repeats alone.
struct Node {
    Token token;
    std::vector<Node> body;  // a repeat's commands
    int count = 0;           // a repeat's passes
};

// Each dot adds half of what was added before: a quarter with two dots is 1/4 + 1/8 + 1/16, or
// 7/16 of a whole note. Lengths that do not come out in whole ticks are refused, so voices cannot
// drift apart by rounding.
int64_t lengthTicks(int denominator, int dots, Pos pos) {
    if (denominator < 1 || kWholeNote % denominator != 0)
        fail(pos, "length " + std::to_string(denominator) +
                      " does not divide a whole note (use 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, ...)");
    int64_t add = kWholeNote / denominator;
    int64_t total = add;
    for (int i = 0; i < dots; ++i) {
        if (add % 2 != 0) fail(pos, "too many dots for this length");
        add /= 2;
        total += add;
    }
    return total;
}

// Splits one voice line into commands.
class LineReader {
public:
    // firstColumn is the column of text[0] within the full line, so errors name the place the
    // writer sees.
    LineReader(std::string_view text, int line, int firstColumn) : text_(text), line_(line), column0_(firstColumn) {}

    void readInto(std::vector<Token>& out) {
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (c == ' ' || c == '\t') {
                ++i_;
                continue;
            }
            Token t;
            // Taken before the character is consumed, so it points at the command itself.
            t.pos = here();
            ++i_;
            switch (c) {
                case 'c': case 'd': case 'e': case 'f': case 'g': case 'a': case 'b':
                    t.op = Op::Note;
                    // Relative to c of the current octave and not wrapped: c- is -1 and b+ is 12,
                    // which land in the neighbouring octaves.
                    t.value = noteBase(c) + accidentals();
                    readLength(t, false);
                    break;
                case 'r':
                    t.op = Op::Rest;
                    readLength(t, false);
                    break;
                case '^':
                    t.op = Op::Extend;
                    readLength(t, false);
                    break;
                case 'l':
                    t.op = Op::Length;
                    readLength(t, true);
                    break;
                case '&': t.op = Op::Tie; break;
                case '<': t.op = Op::OctaveDown; break;
                case '>': t.op = Op::OctaveUp; break;
                case 'L': t.op = Op::LoopPoint; break;
                case '[': t.op = Op::RepeatOpen; break;
                case '|': t.op = Op::RepeatBreak; break;
                case ']':
                    t.op = Op::RepeatClose;
                    // A bare ']' means two passes.
                    t.value = number(false).value_or(2);
                    break;
                // With `true`, number() throws instead of returning empty, so the result can be
                // dereferenced; the same holds for the commands below.
                case 'o': t.op = Op::Octave; t.value = *number(true); break;
                case 't': t.op = Op::Tempo; t.value = *number(true); break;
                case 'v': t.op = Op::Volume; t.value = *number(true); break;
                case '@': t.op = Op::Instrument; t.value = *number(true); break;
                case 'q': t.op = Op::Gate; t.value = *number(true); break;
                default:
                    fail(t.pos, std::string("unknown command '") + c + "'");
            }
            out.push_back(t);
        }
    }

private:
    Pos here() const { return Pos{line_, column0_ + static_cast<int>(i_)}; }

    static int noteBase(char c) {
        switch (c) {
            case 'c': return 0;
            case 'd': return 2;
            case 'e': return 4;
            case 'f': return 5;
            case 'g': return 7;
            case 'a': return 9;
            default: return 11;
        }
    }

    // Signs add up, so c++ is two semitones up and c+- is plain c.
    int accidentals() {
        int shift = 0;
        while (i_ < text_.size() && (text_[i_] == '+' || text_[i_] == '#' || text_[i_] == '-')) {
            shift += text_[i_] == '-' ? -1 : 1;
            ++i_;
        }
        return shift;
    }

    // Reads digits only, with no sign. When none follow, it consumes nothing and returns empty, or
    // throws if the number is required.
    std::optional<int> number(bool required) {
        const Pos start = here();
        size_t j = i_;
        while (j < text_.size() && text_[j] >= '0' && text_[j] <= '9') ++j;
        if (j == i_) {
            if (required) fail(start, "a number must follow");
            return std::nullopt;
        }
        if (j - i_ > kMaxNumberDigits) fail(start, "number too large");
        int v = 0;
        std::from_chars(text_.data() + i_, text_.data() + j, v);
        i_ = j;
        return v;
    }

    // With a number, the length is settled here, dots included. Without one, only the dots are
    // kept, because the default length is known only when the voice is played.
    void readLength(Token& t, bool required) {
        const Pos start = here();
        const std::optional<int> denominator = number(required);
        int dots = 0;
        while (i_ < text_.size() && text_[i_] == '.') {
            ++dots;
            ++i_;
        }
        if (dots > 3) fail(start, "at most three dots");
        if (denominator)
            t.length = lengthTicks(*denominator, dots, start);
        else
            t.dots = dots;
    }

    std::string_view text_;
    int line_;
    int column0_;
    size_t i_ = 0;
};

// Folds tokens into nodes by recursion, one call per '['. The index is shared by all levels: an
// inner call leaves it just past its ']', where the outer one goes on. `opener` is the '[' being
// filled, or null at the top level.
std::vector<Node> buildTree(const std::vector<Token>& tokens, size_t& i, int depth, const Token* opener) {
    std::vector<Node> nodes;
    bool hasBreak = false;
    while (i < tokens.size()) {
        const Token& t = tokens[i++];
        if (t.op == Op::RepeatClose) {
            if (!opener) fail(t.pos, "']' without '['");
            if (t.value < 1 || t.value > 99) fail(t.pos, "repeat count must be 1-99");
            return nodes;
        }
        if (t.op == Op::RepeatBreak) {
            if (!opener) fail(t.pos, "'|' outside a repeat");
            if (hasBreak) fail(t.pos, "a repeat can have only one '|'");
            // Local to this call, so each nested repeat may have its own '|'.
            hasBreak = true;
        }
        Node n{t, {}, 0};
        if (t.op == Op::RepeatOpen) {
            if (depth >= kMaxRepeatDepth) fail(t.pos, "repeats nested too deeply");
            n.body = buildTree(tokens, i, depth + 1, &t);
            // The inner call returns only after consuming its ']', so the token before `i` is that
            // bracket and holds the count.
            n.count = tokens[i - 1].value;
        }
        nodes.push_back(std::move(n));
    }
    // Reported at the '[' because the end of the tokens says nothing about which one was left
    // open.
    if (opener) fail(opener->pos, "'[' is never closed");
    return nodes;
}

// Runs one voice's commands, in order, into notes.
class VoicePlayer {
public:
    // Keeps references, so song, voice, tempo list and counter must outlive the player.
    VoicePlayer(Song& song, SongVoice& voice, std::vector<TempoChange>& tempo, int64_t& commandsRun)
        : song_(song), voice_(voice), tempo_(tempo), commandsRun_(commandsRun) {}

    void run(const std::vector<Node>& nodes) {
        play(nodes);
        // A tie is normally resolved by the next note; here none is left to come.
        if (tiePending_) fail(tiePos_, "'&' at the end of the voice");
        voice_.endTick = tick_;
    }

    // Where this voice put its loop point, empty if it has none; parseSong() compares it between
    // voices.
    std::optional<int64_t> loopTick;
    Pos loopPos;
    // The last command run, where errors about the song's length are reported.
    Pos lastPos;

private:
    void play(const std::vector<Node>& nodes) {
        for (const Node& n : nodes) step(n);
    }

    // Counts each pass anew, not each command written: eight nested repeats of 99 passes would
    // otherwise run a single note 99 to the 8th times.
    void countCommand(const Token& t) {
        if (++commandsRun_ > kMaxCommandsRun)
            fail(t.pos, "song too long: its repeats run more than " + std::to_string(kMaxCommandsRun) + " commands");
        lastPos = t.pos;
    }

    void step(const Node& n) {
        countCommand(n.token);
        if (n.token.op == Op::RepeatOpen) {
            // A tie may cross the end of a pass but not the start of a repeat.
            if (tiePending_) fail(n.token.pos, "'&' must be followed by a note");
            repeat(n);
        } else {
            command(n.token);
        }
    }

    void repeat(const Node& n) {
        for (int pass = 0; pass < n.count; ++pass) {
            for (const Node& child : n.body) {
                if (child.token.op == Op::RepeatBreak) {
                    countCommand(child.token);
                    // The last pass ends at '|'. So [c d | e]2 plays c d e c d, and a repeat with
                    // one pass never plays what follows the bar.
                    if (pass == n.count - 1) return;
                    continue;
                }
                step(child);
            }
        }
    }

    int64_t lengthOf(const Token& t) const {
        // Written lengths are at least one tick, so 0 can stand for "use the default". Dots here
        // build on the default, even a dotted one: after l4. the note c. lasts 1.5 times a dotted
        // quarter.
        return t.length > 0 ? t.length : (t.dots == 0 ? defaultLength_ : dotted(defaultLength_, t.dots, t.pos));
    }

    static int64_t dotted(int64_t base, int dots, Pos pos) {
        int64_t add = base;
        int64_t total = base;
        for (int i = 0; i < dots; ++i) {
            if (add % 2 != 0) fail(pos, "too many dots for this length");
            add /= 2;
            total += add;
        }
        return total;
    }

    void advance(int64_t ticks, Pos pos) {
        tick_ += ticks;
        // A cheap stop for runaway voices before the tempo is known; parseSong() makes the exact
        // test in seconds.
        if (tick_ > kMaxTicks) fail(pos, "song too long: more than ten minutes");
    }

    // Shortens the newest note by the gate, in eighths of its last segment: 48 ticks at q6 release
    // 48 * 2 / 8 = 12 ticks early. Needs tick_ at the note's end and segment_ up to date, so
    // callers set both first.
    void releaseAfterGate() {
        SongNote& note = voice_.notes.back();
        note.releaseTick = tick_ - segment_ * (8 - gate_) / 8;
    }

    void command(const Token& t) {
        // Between '&' and its note, only commands that help choose that note are allowed; a rest
        // or tempo change would leave the tie hanging.
        const bool tieable = t.op == Op::Note || t.op == Op::Octave || t.op == Op::OctaveUp ||
                             t.op == Op::OctaveDown || t.op == Op::Length;
        if (tiePending_ && !tieable) fail(t.pos, "'&' must be followed by a note");
        switch (t.op) {
            case Op::Note: note(t); break;
            case Op::Rest:
                advance(lengthOf(t), t.pos);
                lastWasNote_ = false;
                break;
            case Op::Extend: {
                const int64_t len = lengthOf(t);
                advance(len, t.pos);
                // After a rest, '^' simply lengthens the silence. After a note it grows the
                // segment, and the release is worked out again from the new end.
                if (lastWasNote_) {
                    segment_ += len;
                    releaseAfterGate();
                }
                break;
            }
            case Op::Tie:
                // This also guarantees that a note exists for the tied one to join.
                if (!lastWasNote_) fail(t.pos, "'&' must follow a note");
                tiePending_ = true;
                tiePos_ = t.pos;
                break;
            case Op::Octave:
                if (t.value > 8) fail(t.pos, "octave must be 0-8");
                octave_ = t.value;
                break;
            case Op::OctaveUp:
            case Op::OctaveDown:
                octave_ += t.op == Op::OctaveUp ? 1 : -1;
                if (octave_ < 0 || octave_ > 8) fail(t.pos, "octave out of range 0-8");
                break;
            case Op::Length: defaultLength_ = t.length; break;
            case Op::Tempo:
                if (t.value < 20 || t.value > 400) fail(t.pos, "tempo must be 20-400");
                // Stamped with this voice's tick but added to the list of the whole song, so any
                // voice can set the tempo for all.
                tempo_.push_back(TempoChange{tick_, static_cast<double>(t.value)});
                break;
            case Op::Volume:
                if (t.value > 15) fail(t.pos, "volume must be 0-15");
                volume_ = t.value;
                break;
            case Op::Instrument:
                if (!song_.instruments.contains(t.value))
                    fail(t.pos, "instrument @" + std::to_string(t.value) + " is not defined");
                instrument_ = t.value;
                break;
            case Op::Gate:
                if (t.value < 1 || t.value > 8) fail(t.pos, "gate q must be 1-8");
                gate_ = t.value;
                break;
            case Op::LoopPoint:
                // A loop point inside a repeat fails here as soon as a second pass reaches it.
                if (loopTick) fail(t.pos, "a voice can have only one loop point");
                loopTick = tick_;
                loopPos = t.pos;
                // Keeps a following '^' or '&' from stretching a note across the loop point.
                lastWasNote_ = false;
                break;
            // Repeats are unrolled by step() and repeat(), so these do not arrive here.
            case Op::RepeatOpen:
            case Op::RepeatClose:
            case Op::RepeatBreak:
                break;
        }
    }

    void note(const Token& t) {
        // MIDI numbering, where c of octave 4 is 60: a in octave 4 gives 5 * 12 + 9 = 69.
        const int midi = (octave_ + 1) * 12 + t.value;
        if (midi < 0 || midi > 127) fail(t.pos, "note out of range");
        const int64_t len = lengthOf(t);
        if (tiePending_) {
            SongNote& held = voice_.notes.back();
            // A tied note joins the held one instead of starting anew. A different pitch is
            // recorded with its offset from the note's start; the same pitch only makes it longer.
            // Volume and instrument stay those of the first note.
            if (held.pitches.back().second != midi) held.pitches.emplace_back(tick_ - held.startTick, midi);
            tiePending_ = false;
        } else {
            if (voice_.notes.size() >= kMaxNotesPerVoice) fail(t.pos, "too many notes in one voice");
            SongNote n;
            n.startTick = tick_;
            n.instrument = instrument_;
            n.volume = volume_;
            n.pitches.emplace_back(0, midi);
            voice_.notes.push_back(std::move(n));
        }
        advance(len, t.pos);
        // Only the last tied part counts for the gate, so earlier parts sound in full.
        segment_ = len;
        lastWasNote_ = true;
        releaseAfterGate();
    }

    Song& song_;
    SongVoice& voice_;
    std::vector<TempoChange>& tempo_;
    int64_t& commandsRun_;
    int64_t tick_ = 0;
    int octave_ = 4;
    int64_t defaultLength_ = TempoMap::kTicksPerQuarter;
    int volume_ = 12;
    int instrument_ = 0;
    int gate_ = 8;
    // Ticks of the newest note that the gate applies to: its last tied part plus any '^' after it.
    int64_t segment_ = 0;
    bool lastWasNote_ = false;
    bool tiePending_ = false;
    Pos tiePos_;
};

bool isSpace(char c) { return c == ' ' || c == '\t'; }

double instrumentNumber(std::string_view value, Pos pos, const std::string& key, double min, double max) {
    const std::string s(value);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The copy gives strtod the terminator a string_view lacks. Requiring it to stop at the very
    // end refuses values such as 0.5x, and isfinite refuses inf and nan, which strtod accepts.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) fail(pos, key + " must be a number");
    if (v < min || v > max) fail(pos, key + " out of range");
    return v;
}

void setInstrumentKey(Instrument& ins, std::string_view key, std::string_view value, Pos pos) {
    const std::string k(key);
    if (k == "wave") {
        const auto w = waveformFromName(value);
        if (!w) fail(pos, "wave must be square, saw, triangle, sine or noise");
        ins.wave = *w;
    } else if (k == "duty") {
        ins.duty = instrumentNumber(value, pos, k, 0.01, 0.99);
    } else if (k == "attack") {
        ins.attack = instrumentNumber(value, pos, k, 0.0, 10.0);
    } else if (k == "decay") {
        ins.decay = instrumentNumber(value, pos, k, 0.0, 10.0);
    } else if (k == "sustain") {
        ins.sustain = instrumentNumber(value, pos, k, 0.0, 1.0);
    } else if (k == "release") {
        ins.release = instrumentNumber(value, pos, k, 0.0, 10.0);
    } else if (k == "volume") {
        ins.volume = instrumentNumber(value, pos, k, 0.0, 1.0);
    } else if (k == "vibrato") {
        ins.vibrato = instrumentNumber(value, pos, k, 0.0, 12.0);
    } else if (k == "vibratoRate") {
        ins.vibratoRate = instrumentNumber(value, pos, k, 0.0, 50.0);
    } else if (k == "vibratoDelay") {
        ins.vibratoDelay = instrumentNumber(value, pos, k, 0.0, 10.0);
    } else if (k == "slide") {
        ins.slide = instrumentNumber(value, pos, k, -100.0, 100.0);
    } else if (k == "lowPass") {
        ins.lowPass = instrumentNumber(value, pos, k, 0.0, 24000.0);
    } else if (k == "seed") {
        // The range matches uint32_t exactly, so the cast cannot overflow; a fraction is dropped.
        ins.seed = static_cast<uint32_t>(instrumentNumber(value, pos, k, 0.0, 4294967295.0));
    } else {
        fail(pos, "unknown instrument key '" + k + "'");
    }
}

// "@N key=value key=value ..."
void readInstrument(std::string_view line, int lineNo, size_t at, Song& song, std::vector<int>& defined) {
    // `at` is the index of the '@'; columns are one higher than indexes.
    size_t i = at + 1;
    const Pos numberPos{lineNo, static_cast<int>(i) + 1};
    size_t j = i;
    while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
    // No more than two digits keeps the number within 0 to 99.
    if (j == i || j - i > 2) fail(numberPos, "instrument number must be 0-99");
    int number = 0;
    std::from_chars(line.data() + i, line.data() + j, number);
    // The song's own table cannot tell a duplicate, since it already holds the built-in @0.
    for (int d : defined)
        if (d == number) fail(numberPos, "instrument @" + std::to_string(number) + " defined twice");
    defined.push_back(number);
    Instrument ins;
    i = j;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !isSpace(line[end])) ++end;
        const std::string_view pair = line.substr(i, end - i);
        const Pos pos{lineNo, static_cast<int>(i) + 1};
        // Split at the first '=', and an empty key is refused. Pairs end at a space or tab, so
        // none may surround the '='.
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) fail(pos, "expected key=value");
        setInstrumentKey(ins, pair.substr(0, eq), pair.substr(eq + 1), pos);
        i = end;
    }
    // Stored only when the whole line has been read; keys left out keep the defaults of
    // Instrument.
    song.instruments[number] = ins;
}

}  // namespace

// Works in three passes: sort the lines, build each voice's tree, then play the voices in order of
// first appearance. Limits on the whole song are checked at the end.
Song parseSong(std::string_view text) {
    if (text.size() > kMaxSongTextBytes)
        throw MusicSyntaxError(1, 1, "song text larger than " + std::to_string(kMaxSongTextBytes) + " bytes");
    Song song;
    // Voices begin on instrument 0, so it exists even if the text defines none. It is not listed
    // in `defined`, which lets the text replace it once.
    song.instruments[0] = Instrument{};
    std::vector<int> defined;
    std::vector<char> voiceNames;
    std::vector<std::vector<Token>> voiceTokens;
    std::vector<Pos> voiceFirstPos;

    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Past the newline, or past the end of the text after the last line; that ends the loop
        // even when a blank last line skips the break below.
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const size_t comment = line.find(';'); comment != std::string_view::npos) line = line.substr(0, comment);
        size_t first = 0;
        while (first < line.size() && isSpace(line[first])) ++first;
        if (first == line.size()) continue;
        const char c = line[first];
        const Pos pos{lineNo, static_cast<int>(first) + 1};
        if (c == '@') {
            readInstrument(line, lineNo, first, song, defined);
        } else if (c >= 'A' && c <= 'Z' && (first + 1 == line.size() || isSpace(line[first + 1]))) {
            size_t v = 0;
            while (v < voiceNames.size() && voiceNames[v] != c) ++v;
            // Lines with the same letter continue one voice, so a repeat may open on one line and
            // close on another.
            if (v == voiceNames.size()) {
                voiceNames.push_back(c);
                voiceTokens.emplace_back();
                voiceFirstPos.push_back(pos);
            }
            // The text after the letter begins at index first + 1, which is column first + 2.
            LineReader(line.substr(first + 1), lineNo, static_cast<int>(first) + 2).readInto(voiceTokens[v]);
        } else {
            fail(pos, "a line starts with a voice letter A-Z and a space, an instrument @n, or ';'");
        }
        if (end == text.size()) break;
    }

    if (voiceNames.empty()) throw MusicSyntaxError(1, 1, "the song has no voice lines");
    std::vector<std::vector<Node>> trees;
    for (const auto& tokens : voiceTokens) {
        size_t i = 0;
        trees.push_back(buildTree(tokens, i, 0, nullptr));
    }

    // One count for all voices, so the limit holds for the song and not per voice.
    int64_t commandsRun = 0;
    std::vector<TempoChange> tempoChanges;
    Pos longestEnd;
    std::optional<char> loopVoice;
    Pos loopPos;
    song.voices.reserve(voiceNames.size());
    for (size_t v = 0; v < voiceNames.size(); ++v) {
        song.voices.push_back(SongVoice{voiceNames[v], {}, 0});
        VoicePlayer player(song, song.voices.back(), tempoChanges, commandsRun);
        // A voice with no commands still needs a place for errors to point at.
        player.lastPos = voiceFirstPos[v];
        player.run(trees[v]);
        if (player.loopTick) {
            // One voice may set the loop point for all, but where several do, they must agree to
            // the tick. loopVoice is set together with song.loopTick, so it has a value here.
            if (song.loopTick && *song.loopTick != *player.loopTick)
                fail(player.loopPos, std::string("loop point not at the same time as voice ") + *loopVoice + "'s");
            if (!song.loopTick) {
                song.loopTick = player.loopTick;
                loopVoice = voiceNames[v];
                loopPos = player.loopPos;
            }
        }
        // With >=, a song whose voices all end at tick 0 still gives longestEnd a real position
        // for the error below.
        if (song.voices.back().endTick >= song.endTick) {
            song.endTick = song.voices.back().endTick;
            longestEnd = player.lastPos;
        }
    }
    // Changes arrive voice by voice, so their ticks are not in order across voices.
    song.tempo = TempoMap(std::move(tempoChanges));
    if (song.endTick == 0) fail(longestEnd, "the song has no notes or rests");
    // A loop point at the very end would leave an empty stretch to repeat.
    if (song.loopTick && *song.loopTick >= song.endTick) fail(loopPos, "nothing to repeat after the loop point");
    // The tick limit alone is too loose for slow songs: at tempo 20, ten minutes hold 200
    // quarters, against 4000 at tempo 400.
    if (song.tempo.seconds(song.endTick) > kMaxSongSeconds) fail(longestEnd, "song too long: more than ten minutes");
    return song;
}
