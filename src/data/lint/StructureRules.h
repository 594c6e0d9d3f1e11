#pragma once

#include <nlohmann/json.hpp>

#include "data/lint/LintReport.h"

// The art tools draw each species from its `Structure` key, which the game
// itself never reads: {"atoms": [{"e", "x", "y"}...], "bonds": [[a, b, order]...]}.
// Every named species needs one, with known element symbols, atoms that do not
// sit on top of each other and bonds between two different atoms.
void checkStructureRules(const nlohmann::json& monsterStates, LintReport& report);
