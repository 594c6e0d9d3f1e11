#pragma once

#include "data/GameDatabases.h"
#include "data/lint/LintReport.h"

// The content rules, one group per table. Each adds a line per broken rule.
void checkSpeciesRules(const GameDatabases& db, LintReport& report);
void checkSkillRules(const GameDatabases& db, LintReport& report);
void checkTraitRules(const GameDatabases& db, LintReport& report);
void checkItemRules(const GameDatabases& db, LintReport& report);
void checkEnemyRules(const GameDatabases& db, LintReport& report);
void checkBattleRules(const GameDatabases& db, LintReport& report);
void checkRecipeRules(const GameDatabases& db, LintReport& report);
void checkWorldRules(const GameDatabases& db, LintReport& report);
// Every species of the monster file can be captured or synthesised.
void checkObtainableRules(const GameDatabases& db, LintReport& report);
// Every skill and trait reaches the player.
void checkUsageRules(const GameDatabases& db, LintReport& report);
// Encounter zones rise in level along the route.
void checkZoneLevelRules(const GameDatabases& db, LintReport& report);
// A new player's starter can beat the tutorial battle.
void checkTutorialBattleRules(const GameDatabases& db, LintReport& report);
