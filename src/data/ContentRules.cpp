/*
 * Runs the rule groups one after another over the same loaded databases and a single shared
 * report. Nothing returns early, so problems found by one group do not hide those of the next.
 */
#include "data/ContentRules.h"

#include "data/lint/ContentRuleSet.h"

std::vector<std::string> checkContentRules(const GameDatabases& db) {
    LintReport report;
    checkSpeciesRules(db, report);
    checkSkillRules(db, report);
    checkTraitRules(db, report);
    checkItemRules(db, report);
    checkEnemyRules(db, report);
    checkBattleRules(db, report);
    checkRecipeRules(db, report);
    checkWorldRules(db, report);
    checkObtainableRules(db, report);
    checkUsageRules(db, report);
    checkZoneLevelRules(db, report);
    checkTutorialBattleRules(db, report);
    return report.lines();
}
