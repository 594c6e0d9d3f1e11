#pragma once

#include <stdexcept>
#include <string>

// A sound file that cannot be used: bad effect parameters or song text.
class AudioContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bad song text, with where it is (both 1-based) so the author can find it.
class MusicSyntaxError : public AudioContentError {
public:
    MusicSyntaxError(int line, int column, const std::string& message)
        : AudioContentError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message),
          line_(line),
          column_(column) {}
    int line() const { return line_; }
    int column() const { return column_; }

private:
    int line_;
    int column_;
};
