#pragma once

#include <filesystem>

#include "data/lint/LintReport.h"

// Every event script of every map (the MessageNPC fields of the map's objects):
// lines that do not fit their command, misspelt keywords, jumps past the last
// block, and objects and scenes that do not exist.
void checkScriptRules(const std::filesystem::path& contentDir, LintReport& report);
