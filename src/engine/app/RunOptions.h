#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The game binary's options (see README): the window, or the headless runner that
// plays from an input script and writes dumps and screenshots.
struct RunOptions {
    struct FrameFile {
        int64_t frame;
        std::filesystem::path path;
    };

    bool headless = false;
    std::optional<int64_t> frames;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> contentDir;
    std::string scene = "Scenes/Title";
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> record;
    std::vector<FrameFile> screenshots;
    std::vector<FrameFile> dumps;
    // Draw every frame (headless too) and print each phase's frame times from this frame on.
    std::optional<int64_t> frameStatsFrom;
    // Headless only: jump the clock over frames where nothing but timed waits
    // would run (see World::skipIdleFrames). Off by default.
    bool skipIdleFrames = false;
    // Headless frames paced at 60 a second of wall time, so that waits on another
    // process (a room server, a peer) last as long as they say.
    bool realTime = false;
    bool help = false;
};

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws OptionError naming the bad option.
RunOptions parseRunOptions(const std::vector<std::string>& args);
const char* runOptionsUsage();
