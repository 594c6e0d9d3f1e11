#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Checks one script without running it: lines that do not fit their command,
// keywords that look like misspelt commands, jumps past the last block, and
// objects and scenes that do not exist. Each problem is one line
// "block B line L: what is wrong".
struct ScriptNames {
    std::function<bool(std::string_view)> objectExists;
    std::function<bool(std::string_view)> sceneExists;
};

std::vector<std::string> lintScript(const std::vector<std::string>& blocks, const ScriptNames& names);

// The command a misspelt keyword most likely meant, or "" when it looks like
// a speaker's name.
std::string likelyCommand(std::string_view keyword);
