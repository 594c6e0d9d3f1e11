/*
 * Turns the command line into a RunOptions in one pass from left to right. An option that needs a
 * value pulls it from the next argument, and text that does not fit raises OptionError with the
 * option's name in the message. Rules about combinations are checked after the loop, so the order
 * of the options does not matter to them.
 */
#include "engine/app/RunOptions.h"

#include <charconv>

namespace {
int64_t number(const std::string& option, const std::string& text, int64_t min) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so p must have reached the end: "12x"
    // parses as 12 but is refused. Empty text and numbers beyond 64 bits come back as an error
    // code.
    if (ec != std::errc() || p != text.data() + text.size() || v < min)
        throw OptionError(option + ": expected a whole number of at least " + std::to_string(min) + ", got \"" +
                          text + "\"");
    return v;
}

RunOptions::FrameFile frameFile(const std::string& option, const std::string& text) {
    // Splits at the first colon, so the path may hold more of them: "5:a:b.png" is frame 5 and
    // path "a:b.png". An empty half on either side is refused.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        throw OptionError(option + ": expected FRAME:PATH, got \"" + text + "\"");
    return {number(option, text.substr(0, colon), 1), text.substr(colon + 1)};
}
}  // namespace

const char* runOptionsUsage() {
    return "usage: luminata [options]\n"
           "  --headless            no window, no audio device; a virtual clock that never sleeps\n"
           "  --frames N            quit after frame N\n"
           "  --seed S              seed every random source\n"
           "  --save-dir DIR        where the save store lives (default: $XDG_DATA_HOME/luminata)\n"
           "  --content DIR         the content folder (default: the one the game was built with)\n"
           "  --scene PATH          start with that scene instead of Scenes/Title\n"
           "  --input FILE          play scripted input\n"
           "  --record FILE         write this session's input as a script that replays it\n"
           "  --screenshot F:PATH   write a PNG of frame F (repeatable)\n"
           "  --dump F:PATH         write a JSON state dump after frame F (repeatable)\n"
           "  --frame-stats F       draw every frame and print update and draw times (median, p99,\n"
           "                        worst) of the frames from F on\n"
           "  --skip-idle-frames    headless: jump over frames where only timed waits would run\n"
           "  --real-time           headless: pace the frames at 60 per second of wall time\n"
           "  --help                this text\n";
}

// args must not include the program name, since the first entry is already read as an option.
// Repeating an option with a single value keeps the last one, while screenshots and dumps add up
// in the order given.
RunOptions parseRunOptions(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop goes on with the argument after it; call it once per
        // option. The reference a still names the option itself, which the error messages need.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionError(a + ": missing value");
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            o.frames = number(a, value(), 1);
        } else if (a == "--seed") {
            const std::string& v = value();
            // Unsigned, unlike the result of number(), so a seed can use the full 64-bit range; a
            // minus sign is refused.
            uint64_t s = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || p != v.data() + v.size())
                throw OptionError("--seed: expected a whole number, got \"" + v + "\"");
            o.seed = s;
            // Kept apart from the value, so that a seed of 0 still counts as given.
            o.seedGiven = true;
        } else if (a == "--save-dir") {
            o.saveDir = value();
        } else if (a == "--content") {
            o.contentDir = value();
        } else if (a == "--scene") {
            o.scene = value();
            if (o.scene.empty()) throw OptionError("--scene: empty path");
        } else if (a == "--input") {
            o.input = value();
        } else if (a == "--record") {
            o.record = value();
        } else if (a == "--screenshot") {
            o.screenshots.push_back(frameFile(a, value()));
        } else if (a == "--dump") {
            o.dumps.push_back(frameFile(a, value()));
        } else if (a == "--frame-stats") {
            o.frameStatsFrom = number(a, value(), 1);
        } else if (a == "--skip-idle-frames") {
            o.skipIdleFrames = true;
        } else if (a == "--real-time") {
            o.realTime = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets the flag: the arguments after it are still parsed and can still throw.
            o.help = true;
        } else {
            throw OptionError("unknown option \"" + a + "\"");
        }
    }
    if (o.record && o.headless) throw OptionError("--record: records a session with a window; drop --headless");
    if (o.skipIdleFrames && !o.headless) throw OptionError("--skip-idle-frames: only with --headless");
    if (o.record && o.input) throw OptionError("--record: cannot record while replaying --input");
    return o;
}
