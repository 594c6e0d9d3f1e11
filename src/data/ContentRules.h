#pragma once

#include <string>
#include <vector>

#include "data/GameDatabases.h"

// Rules the code relies on that a well-formed data file can still break: table
// sizes and the fixed IDs the game names. One line per broken rule, each
// starting with the file it concerns.
std::vector<std::string> checkContentRules(const GameDatabases& db);
