#pragma once

#include <filesystem>

#include "data/GameDatabases.h"
#include "data/lint/LintReport.h"

// Every picture a species names (`FileName`, `FileNameMiror`, `Icon`) is a
// file under the content's art folder: the reference plus ".svg" or ".png".
void checkArtRules(const GameDatabases& db, const std::filesystem::path& artDir, LintReport& report);
