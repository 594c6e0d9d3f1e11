/*
 * Gives each instance its own folder under the system's temporary directory and deletes it when
 * the instance is destroyed. solidSvg() composes a picture and passes it to write(), which makes
 * the parent folders as needed. Both return the path relative to root(), ready to hand to a
 * loader.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A throw-away content folder for pictures made by the test itself.
class TempContent {
public:
    TempContent() {
        // The process id separates test programs running at once, the counter separates instances
        // within one.
        static int count = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("luminata-render-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(root_ / "art");
    }
    ~TempContent() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the same folder a second time, while the other still uses it.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // A filled rectangle picture, "art/<name>.svg".
    std::string solidSvg(const std::string& name, const std::string& fill, int w = 100, int h = 100) {
        return write("art/" + name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                                                 "\" height=\"" + std::to_string(h) + "\"><rect width=\"" +
                                                 std::to_string(w) + "\" height=\"" + std::to_string(h) +
                                                 "\" fill=\"" + fill + "\"/></svg>");
    }

    std::string write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << text;
        return path;
    }

private:
    std::filesystem::path root_;
};
