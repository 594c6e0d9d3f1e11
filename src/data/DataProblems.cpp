/*
 * Keeps problem lines up to a cap while counting all of them: 305 added problems give 300 lines
 * and "... and 5 more problems". DataError copies those lines into its message and its own list,
 * so it does not depend on the collector afterwards.
 */
#include "data/DataProblems.h"

#include <utility>

void DataProblems::add(std::string problem) {
    ++total_;
    if (kept_.size() < maxKept) kept_.push_back(std::move(problem));
}

std::vector<std::string> DataProblems::lines() const {
    std::vector<std::string> out = kept_;
    if (total_ > kept_.size()) out.push_back("... and " + std::to_string(total_ - kept_.size()) + " more problems");
    return out;
}

namespace {
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}
}  // namespace

DataError::DataError(const DataProblems& problems)
    : std::runtime_error(joinLines(problems.lines())), problems_(problems.lines()) {}
