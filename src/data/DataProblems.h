#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// Problems found in data files, each one line naming the file, the record and
// the field. A broken file can produce a problem per record, so only the first
// few hundred are kept; the rest are counted.
class DataProblems {
public:
    static constexpr size_t maxKept = 300;

    void add(std::string problem);
    bool empty() const { return total_ == 0; }
    size_t total() const { return total_; }
    // The kept lines, plus one line telling how many more there were.
    std::vector<std::string> lines() const;

private:
    std::vector<std::string> kept_;
    size_t total_ = 0;
};

// Data the game cannot start with. what() lists every problem, one per line.
class DataError : public std::runtime_error {
public:
    explicit DataError(const DataProblems& problems);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};
