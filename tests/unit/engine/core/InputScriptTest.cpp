/*
 * Checks that input script text turns into pointer and key state per frame, and that recorded
 * input turns back into such text. parseInputScript makes a list of commands, InputScriptPlayer is
 * built from that list and answers stateFor for a given frame, and InputRecorder takes one state
 * per frame and returns a script from finish. Bad scripts surface as InputScriptError, whose
 * message has to name the source and stay short and printable. The screen size is global, so the
 * test that changes it sets it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Screen.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/QuotedText.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// A frame with a plus sign counts from the command before it: after 10, +5 gives 15, and after 30,
// +1 and +2 give 31 and 33. With +0 two commands share a frame.
TEST(InputScript, ParsesEveryCommandWithAbsoluteAndRelativeFrames) {
    const auto cmds = parseInputScript(
        "# title\n"
        "10 tap 414 737.5\n"
        "+5 tap StartButton   # by name\n"
        "30 down 1 2\n"
        "+1 move 3 4\n"
        "+2 up\n"
        "\n"
        "40 key z\n"
        "+0 key left 12\r\n");
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds[0].kind, InputCommand::Kind::TapAt);
    EXPECT_EQ(cmds[0].frame, 10);
    EXPECT_EQ(cmds[0].at, Vec2(414, 737.5f));
    EXPECT_EQ(cmds[1].kind, InputCommand::Kind::TapNamed);
    EXPECT_EQ(cmds[1].frame, 15);
    EXPECT_EQ(cmds[1].name, "StartButton");
    EXPECT_EQ(cmds[3].frame, 31);
    EXPECT_EQ(cmds[4].frame, 33);
    EXPECT_EQ(cmds[4].kind, InputCommand::Kind::Up);
    EXPECT_EQ(cmds[5].key, Key::Z);
    EXPECT_EQ(cmds[5].duration, 1);
    EXPECT_EQ(cmds[6].frame, 40);
    EXPECT_EQ(cmds[6].key, Key::Left);
    EXPECT_EQ(cmds[6].duration, 12);
    EXPECT_EQ(cmds[6].line, 9);
}

TEST(InputScript, BadLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        const char* expect;
    };
    // The second text starts with a valid line, to show that the number is that of the failing
    // line. Common number parsers accept nan, so it needs a refusal of its own; 99999999999 does
    // not fit a 32-bit int.
    const Case cases[] = {
        {"10 tap\n", ":1:"},
        {"1 key z\nten tap 1 2\n", ":2:"},
        {"0 tap 1 2\n", "frames start at 1"},
        {"5 jump 1 2\n", "unknown command"},
        {"5 key q\n", "unknown key"},
        {"5 key z 0\n", "bad key duration"},
        {"5 tap 1 nan\n", "bad coordinates"},
        {"5 down 1\n", "expected X Y"},
        {"5 up now\n", "up takes no arguments"},
        {"+x tap 1 2\n", "bad relative frame"},
        {"99999999999 tap 1 2\n", "too large"},
        {"5\n", "missing command"},
    };
    for (const Case& c : cases) {
        try {
            parseInputScript(c.text, "script.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("script.txt"), std::string::npos);
        }
    }
}

// Returns the message of the InputScriptError thrown by f, or a marker that matches none of the
// expected texts. Other exception types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const InputScriptError& e) {
        return e.what();
    }
    return "(accepted)";
}

// Reads bytes as unsigned char: where char is signed, UTF-8 bytes from 0x80 up would be negative
// and pass for control bytes.
bool hasControlBytes(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// A bad line is quoted short and escaped, however long or binary it is.
TEST(InputScript, BadLinesAreQuotedShortAndEscaped) {
    struct Case {
        const char* name;
        std::string text;
        const char* expect;
    };
    // The reported size leaves out the newline: 7 bytes of command plus 3000 gives 3007. A line
    // over 4096 bytes is refused for its length alone, even when it holds nothing but spaces.
    const Case cases[] = {
        {"control bytes", "5 jump \x01\x1b[2J\x7f\n", R"("5 jump \x01\x1B[2J\x7F")"},
        {"long bad line", "5 jump " + std::string(3000, 'x') + "\n", "... (3007 bytes)"},
        {"ten megabyte line", std::string(10u << 20, '\x07'), "line longer than 4096 bytes"},
        {"long line before the bad one", "1 key z\n" + std::string(5000, ' ') + "\n", "script.txt:2: line longer"},
        {"name with control bytes", "5 tap a b\x02 c\n", R"("5 tap a b\x02 c")"},
    };
    for (const Case& c : cases) {
        const std::string e = errorOf([&] { parseInputScript(c.text, "script.txt"); });
        EXPECT_NE(e.find(c.expect), std::string::npos) << c.name << ": " << e;
        EXPECT_LT(e.size(), 200u) << c.name;
        EXPECT_FALSE(hasControlBytes(e)) << c.name << ": " << e;
    }
}

// The limit counts bytes of input. The last but one text has 2 + 3 + 3 = 8 bytes, and a cut at 4
// would fall inside the first 3-byte character, so it moves back to 2. Bytes that form no valid
// UTF-8 character, like 0xC3 before a bracket, come out as hex.
TEST(QuotedText, EscapesAndCutsBetweenCharacters) {
    const struct {
        std::string in;
        size_t max;
        std::string out;
    } cases[] = {
        {"tap OK", 60, R"("tap OK")"},
        {"a\"b\\c\td", 60, R"("a\"b\\c\td")"},
        {"\x01\x7f\n", 60, R"("\x01\x7F\x0A")"},
        {"決定ボタン", 60, "\"決定ボタン\""},
        {"ok\xff\xc3(", 60, R"("ok\xFF\xC3(")"},
        {"abcdef", 4, "\"abcd\"... (6 bytes)"},
        {"ab決定", 4, "\"ab\"... (8 bytes)"},  // the 3-byte character is not split
        {"", 60, "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(quotedPrefix(c.in, c.max), c.out) << c.in;
}

TEST(InputScript, FilesThatAreNotScriptsAreRefused) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("luminata-input-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // 33 chunks of 1 MiB pass the 32 MiB limit, and blank lines are valid, so only the size
        // can be at fault. Leaving the block closes the stream, which flushes it before the load.
        std::ofstream big(dir / "big.txt", std::ios::binary);
        const std::string chunk(1u << 20, '\n');
        for (int i = 0; i < 33; ++i) big << chunk;
    }
    // /dev/zero never ends and reports no size, so the limit has to act on the bytes read, not on
    // the file's stated length.
    const struct {
        fs::path file;
        const char* expect;
    } cases[] = {
        {dir, "is a folder"},
        {"/dev/zero", "is larger than 32 MiB"},
        {dir / "big.txt", "is larger than 32 MiB"},
        {dir / "missing.txt", "cannot read input script"},
    };
    for (const auto& c : cases) {
        const std::string e = errorOf([&] { loadInputScript(c.file); });
        EXPECT_NE(e.find(c.expect), std::string::npos) << c.file << ": " << e;
    }
    fs::remove_all(dir);
}

// The count after a key is the number of frames held: 2 from frame 3 means down on 3 and 4, up on
// 5.
TEST(InputScriptPlayer, TapPressesOneFrameAndKeysHoldForTheirFrames) {
    InputScriptPlayer p(parseInputScript("3 tap 414 737.5\n3 key right 2\n"));
    auto none = [](std::string_view) { return std::optional<Vec2>(); };
    EXPECT_FALSE(p.stateFor(2, none).pointerHeld);
    InputState s3 = p.stateFor(3, none);
    EXPECT_TRUE(s3.pointerHeld);
    EXPECT_EQ(s3.pointer, Vec2(414, 737.5f)) << "the design canvas is the screen by default";
    EXPECT_TRUE(s3.keys[static_cast<int>(Key::Right)]);
    InputState s4 = p.stateFor(4, none);
    EXPECT_FALSE(s4.pointerHeld);
    EXPECT_TRUE(s4.keys[static_cast<int>(Key::Right)]);
    EXPECT_FALSE(p.stateFor(5, none).keys[static_cast<int>(Key::Right)]);
}

// A name is looked up when stateFor reaches the frame of its tap, so a script with an unknown name
// still parses and throws only there.
TEST(InputScriptPlayer, NamedTapUsesTheResolverAndFailsWhenNothingMatches) {
    InputScriptPlayer p(parseInputScript("2 tap OK\n4 tap Missing\n"));
    auto resolve = [](std::string_view n) {
        return n == "OK" ? std::optional<Vec2>(Vec2(100, 200)) : std::nullopt;
    };
    EXPECT_EQ(p.stateFor(2, resolve).pointer, Vec2(100, 200));
    EXPECT_THROW(p.stateFor(4, resolve), InputScriptError);
}

TEST(InputScriptPlayer, CanvasUnitsScaleToOtherScreens) {
    // Twice the design canvas both ways, so 414, 737.5 becomes 828, 1475. Without the reset below,
    // later tests in this process would get scaled positions.
    Screen::setSize(1656, 2950);
    InputScriptPlayer p(parseInputScript("1 tap 414 737.5\n"));
    EXPECT_EQ(p.stateFor(1, {}).pointer, Vec2(828, 1475));
    Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
}

TEST(InputRecorder, RecordedSessionReplaysToTheSameInput) {
    // The index is the frame number, and entry 0 stays unused because frames start at 1. The
    // session has a hold, a drag on frame 5, a release on 6, and Z pressed while Up is down.
    std::vector<InputState> session(20);
    session[3].pointerHeld = true;
    session[3].pointer = {10, 20};
    session[4] = session[3];
    session[5] = session[3];
    session[5].pointer = {30, 40};
    session[6].pointer = {30, 40};
    for (int f = 8; f < 12; ++f) session[f].keys[static_cast<int>(Key::Up)] = true;
    session[10].keys[static_cast<int>(Key::Z)] = true;

    InputRecorder rec;
    for (int f = 1; f < 20; ++f) rec.record(f, session[f]);
    const std::string script = rec.finish(19, 42);
    InputScriptPlayer p(parseInputScript(script));
    for (int f = 1; f < 20; ++f) {
        InputState s = p.stateFor(f, {});
        EXPECT_EQ(s.pointerHeld, session[f].pointerHeld) << "frame " << f << "\n" << script;
        // Where a released pointer rests is not compared; the replay only has to match it while
        // held.
        if (s.pointerHeld) {
            EXPECT_EQ(s.pointer, session[f].pointer) << "frame " << f;
        }
        EXPECT_EQ(s.keys, session[f].keys) << "frame " << f << "\n" << script;
    }
}

}  // namespace
