/*
 * Checks the trait table for its expected length and for blank names or level texts, adding an
 * entry per gap so that one run lists them all.
 */
#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"

namespace {
constexpr std::string_view file = "CharaDatas.json";
}  // namespace

void checkTraitRules(const GameDatabases& db, LintReport& report) {
    const auto& traits = db.charaDatas.CharaDataList;
    // A wrong count does not end the check: the loop below covers the entries actually present.
    report.exactly(file, "CharaDataList", traits.size(), content::traitCount, "the battle reads traits 0 to 42");
    for (size_t i = 0; i < traits.size(); ++i) {
        if (traits[i].Name.empty()) report.add(file, at("CharaDataList", i, "Name"), "is empty");
        // The strengthen window shows the next level's text, so all five are read.
        for (size_t level = 0; level < traits[i].Detail.size(); ++level)
            if (traits[i].Detail[level].empty())
                report.add(file, at("CharaDataList", i, "Detail[" + std::to_string(level) + "]"),
                           "is empty; level " + std::to_string(level + 1) + " needs a text");
    }
}
