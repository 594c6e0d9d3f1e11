#pragma once

#include <filesystem>

#include "data/GameDatabases.h"
#include "data/lint/LintReport.h"

// Every map (maps/*.tmj) and UI scene (scenes/*.json) of a content folder is
// built by the game's own loader, against the game's databases, and whatever
// that load would report is a problem: a missing tile set, a broken layer, a
// field of the wrong type, a file too large or too deep.
void checkSceneLoads(const GameDatabases& db, const std::filesystem::path& contentDir, LintReport& report);
