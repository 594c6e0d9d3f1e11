#pragma once

#include <string>
#include <vector>

#include "data/GameDatabases.h"

// Rules the code relies on that a well-formed data file can still break:
// table sizes, fixed IDs and names, target classes, cross references between
// the tables, and that every species can be obtained. One line per broken
// rule, each starting with the file and the record it concerns.
std::vector<std::string> checkContentRules(const GameDatabases& db);
