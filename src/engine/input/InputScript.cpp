/*
 * Reads an input script into a list of commands, stopping with an InputScriptError at the first
 * thing it cannot accept. Loading pulls the file into one string under a size limit and hands it
 * to the parser, which walks it line by line, strips comments, splits the rest into words and
 * checks the frame before the command. Commands are returned in file order, not sorted by frame.
 * The words are views into the script text, so anything kept in a command is copied out.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/input/QuotedText.h"

namespace {
constexpr int64_t kMaxFrame = 100'000'000;  // about 19 days of play
constexpr size_t kMaxLines = 1'000'000;
// A recorded hour of play is a few MiB; nothing legible needs a longer line.
constexpr size_t kMaxFileBytes = 32u << 20;
constexpr size_t kMaxLineBytes = 4096;

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Trailing blanks leave j equal to i, and no empty word is stored; the parser relies on
        // this when it looks at a word's first character.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// from_chars stops quietly at the first character that does not fit, so the end pointer is
// compared too: "12x" is refused, although out may already hold 12.
bool parseInt(std::string_view s, int64_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", which would be useless as coordinates.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

std::string_view keyName(Key key) {
    switch (key) {
        case Key::Z: return "z";
        case Key::Left: return "left";
        case Key::Right: return "right";
        case Key::Up: return "up";
        case Key::Down: return "down";
    }
    return "z";
}

std::optional<Key> keyFromName(std::string_view name) {
    // Searching through keyName keeps each spelling in one place, but a new key must be added to
    // this list as well. Case matters: "Z" is not found.
    for (Key k : {Key::Z, Key::Left, Key::Right, Key::Up, Key::Down})
        if (keyName(k) == name) return k;
    return std::nullopt;
}

std::vector<InputCommand> parseInputScript(std::string_view text, std::string_view source) {
    std::vector<InputCommand> out;
    int64_t previous = 0;
    int lineNo = 0;
    size_t start = 0;
    // The comparison includes the end so that empty text, or text after a final newline, still
    // counts as one empty line; the checks against text.size() then leave the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Counts the commands stored so far; blank and comment lines do not use up this limit.
        if (out.size() > kMaxLines) throw InputScriptError(std::string(source) + ": too many lines");
        // Measured before the comment is cut off, so an overlong comment is refused too.
        if (line.size() > kMaxLineBytes)
            throw InputScriptError(std::string(source) + ":" + std::to_string(lineNo) + ": line longer than " +
                                   std::to_string(kMaxLineBytes) + " bytes: " + quotedPrefix(line));
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto w = words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Always throws, so the code after a failed check can rely on the condition holding.
        auto fail = [&](const std::string& why) {
            throw InputScriptError(std::string(source) + ":" + std::to_string(lineNo) + ": " + why + ": " +
                                   quotedPrefix(line));
        };
        InputCommand c;
        c.line = lineNo;
        int64_t f = 0;
        // Relative to the previous command in the file: "+5" after a command at frame 10 gives 15.
        // The sign is removed first because from_chars does not take a leading plus.
        if (w[0][0] == '+') {
            if (!parseInt(w[0].substr(1), f) || f < 0) fail("bad relative frame");
            c.frame = previous + f;
        } else {
            if (!parseInt(w[0], f) || f < 1) fail("bad frame number (frames start at 1)");
            c.frame = f;
        }
        if (c.frame > kMaxFrame) fail("frame number too large");
        if (w.size() < 2) fail("missing command");
        const std::string_view cmd = w[1];
        // `at` is the index of X; Y must follow it and be the last word.
        auto point = [&](size_t at) {
            if (w.size() != at + 2) fail("expected X Y");
            float x = 0, y = 0;
            if (!parseFloat(w[at], x) || !parseFloat(w[at + 1], y)) fail("bad coordinates");
            c.at = {x, y};
        };
        if (cmd == "tap") {
            float x = 0;
            // Two arguments are coordinates and one is a name, even if it looks like a number:
            // "tap 10 20" is a point, "tap 10" an object called "10".
            if (w.size() == 4 && parseFloat(w[2], x)) {
                c.kind = InputCommand::Kind::TapAt;
                point(2);
            } else if (w.size() == 3) {
                c.kind = InputCommand::Kind::TapNamed;
                c.name = std::string(w[2]);
            } else {
                fail("expected tap X Y or tap NAME");
            }
        } else if (cmd == "down") {
            c.kind = InputCommand::Kind::Down;
            point(2);
        } else if (cmd == "move") {
            c.kind = InputCommand::Kind::Move;
            point(2);
        } else if (cmd == "up") {
            if (w.size() != 2) fail("up takes no arguments");
            c.kind = InputCommand::Kind::Up;
        } else if (cmd == "key") {
            if (w.size() < 3 || w.size() > 4) fail("expected key K [FRAMES]");
            auto k = keyFromName(w[2]);
            if (!k) fail("unknown key (z, left, right, up, down)");
            c.kind = InputCommand::Kind::Key;
            c.key = *k;
            if (w.size() == 4) {
                if (!parseInt(w[3], c.duration) || c.duration < 1 || c.duration > kMaxFrame)
                    fail("bad key duration");
            }
        } else {
            fail("unknown command");
        }
        // An absolute frame may be lower than the one before it, and later relative frames then
        // count from that lower value.
        previous = c.frame;
        out.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return out;
}

std::vector<InputCommand> loadInputScript(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code a missing path does not throw here; it goes on to the open check, which
    // reports it.
    if (std::filesystem::is_directory(file, ec))
        throw InputScriptError("input script " + file.string() + " is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputScriptError("cannot read input script " + file.string());
    // Read in pieces up to the limit: the file may be a device or a pipe with no
    // size, or no end.
    std::string text;
    char buffer[1 << 16];
    // The last, short read fails but still delivers bytes, hence the gcount test: 70000 bytes
    // arrive as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes)
            throw InputScriptError("input script " + file.string() + " is larger than " +
                                   std::to_string(kMaxFileBytes >> 20) + " MiB");
    }
    // Reaching the end also sets the fail state, so only bad() tells a read error from a normal
    // end.
    if (in.bad()) throw InputScriptError("cannot read input script " + file.string());
    return parseInputScript(text, file.string());
}
