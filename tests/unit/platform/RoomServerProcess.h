#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

// luminata-server started for a test on a free loopback port (it sits beside
// the test binary), stopped with SIGTERM at the end.
class RoomServerProcess {
public:
    explicit RoomServerProcess(std::vector<std::string> extraArgs = {}) {
        std::vector<std::string> args{"--port", "0"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        process = std::make_unique<ChildProcess>(binary(), args);
        // "luminata-server listening on 127.0.0.1:PORT as URL"
        std::string line = process->readLine(5000);
        auto as = line.rfind(" as ");
        if (as != std::string::npos) url = line.substr(as + 4);
    }

    static std::string binary() {
        std::error_code ec;
        auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        return (self.parent_path() / "luminata-server").string();
    }

    bool up() const { return !url.empty(); }
    int stop() { return process->stop(); }

    std::unique_ptr<ChildProcess> process;
    std::string url;
};
