#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// A save store that could not do what was asked. The message names the file.
class StoreError : public std::runtime_error {
public:
    // Unreadable: the file is not a store SQLite can read (garbage, truncated).
    // Anything else (a lock held elsewhere, a read-only file, a full disk) says
    // nothing about the file itself.
    enum class Cause { Failed, Unreadable };

    explicit StoreError(const std::string& message, std::string file = {}, Cause cause = Cause::Failed)
        : std::runtime_error(message), file_(std::move(file)), cause_(cause) {}

    const std::string& file() const { return file_; }
    bool unreadable() const { return cause_ == Cause::Unreadable; }

private:
    std::string file_;
    Cause cause_;
};
