#pragma once

#include <filesystem>

#include "data/GameDatabases.h"
#include "data/lint/LintReport.h"

// Map scenes and their records agree: every map file (maps/<scene>.tmj) has its
// SaveDatas record (its map number, place name and saved objects) and every
// record and destination names a map that exists. Skipped while no map exists.
void checkMapRules(const GameDatabases& db, const std::filesystem::path& mapDir, LintReport& report);
