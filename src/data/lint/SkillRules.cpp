/*
 * Checks the skill table against effects that are fixed by skill ID. The index in the table is the
 * ID: needsOf says which target types and attribute bits the effect of an ID expects, and
 * checkSkillRules compares them with the record at that index. Target types are held as a bit
 * mask, so one effect can accept several, and typeList turns the mask back into numbers for the
 * message.
 */
#include <algorithm>
#include <initializer_list>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"

namespace {
constexpr std::string_view file = "SkillDatas.json";

// Bit t stands for the record's Type t. allOpponents has two bits because types 1 and 4 both fit
// such effects.
enum Types : unsigned { pick = 1u << 0, allOpponents = (1u << 1) | (1u << 4), allOwn = 1u << 2, self = 1u << 3,
                        pickFallen = 1u << 5 };

// What a skill's fixed effect needs of its record: the target classes that fit
// and the attribute bits of the effect (the seals read the record's bits).
struct Needs {
    unsigned types;
    int attribute;
};

// Works out the two answers separately, and in each chain the first match wins. ID 20 gets
// attribute 1 from the range 19 to 21 and allOpponents from 19 to 27. An ID in neither chain, such
// as 3, gets attribute 0 and pick.
Needs needsOf(int id) {
    auto in = [id](std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    auto range = [id](int lo, int hi) { return id >= lo && id <= hi; };
    int attribute = 0;
    if (range(10, 12) || range(19, 21) || in({47, 64, 85, 86, 87, 88, 89, 90})) attribute = 1;
    else if (range(13, 15) || range(22, 24) || in({48, 63, 65})) attribute = 2;
    else if (range(16, 18) || range(25, 27) || in({49, 66, 92})) attribute = 4;
    else if (in({79, 93})) attribute = 8;
    else if (id == 80) attribute = 16;
    else if (id == 81) attribute = 32;
    else if (id == 91) attribute = 5;

    unsigned types = pick;
    if (id == 1) types = self;
    else if (id == 9) types = pickFallen;
    else if (in({2, 46, 56, 58, 63, 85, 86}) || range(19, 27)) types = allOpponents;
    else if (range(6, 8) || range(50, 54) || id == 99) types = allOwn;
    else if (in({45, 75, 76, 77, 78, 83, 95, 98})) types = pick | self;
    return {types, attribute};
}

// For pick | self the mask is 1 + 8 = 9, so bits 0 and 3 are set and the text is "0 or 3". The
// loop must reach the highest bit used in Types.
std::string typeList(unsigned types) {
    std::string out;
    for (int t = 0; t <= 5; ++t)
        if (types & (1u << t)) out += (out.empty() ? "" : " or ") + std::to_string(t);
    return out;
}
}  // namespace

void checkSkillRules(const GameDatabases& db, LintReport& report) {
    const auto& skills = db.skillDatas.SkillDataList;
    report.exactly(file, "SkillDataList", skills.size(), content::skillCount,
                   "skill effects are fixed for IDs 0 to 101");
    for (size_t i = 0; i < skills.size(); ++i) {
        const SkillData& s = skills[i];
        const int id = static_cast<int>(i);
        if (s.Name.empty()) report.add(file, at("SkillDataList", i, "Name"), "is empty; every skill is shown by name");
        if (s.SP < 0) report.add(file, at("SkillDataList", i, "SP"), "is negative");
        if (s.Genre < 0 || s.Genre > 4) report.add(file, at("SkillDataList", i, "Genre"), "must be 0 to 4");
        // Skills past the fixed count have no effect to compare with, so they get just the general
        // checks above.
        if (i >= content::skillCount) continue;

        const Needs needs = needsOf(id);
        const bool typeKnown = s.Type >= 0 && s.Type <= 5;
        // The range test must come first, as shifting by a negative or too large Type is
        // undefined. For skill 1 the mask is 8; a Type of 2 gives bit 4, which does not overlap,
        // and the message asks for 3.
        if (!typeKnown || !(needs.types & (1u << s.Type)))
            report.add(file, at("SkillDataList", i, "Type"),
                       std::to_string(s.Type) + " does not fit the skill's effect; it must be " + typeList(needs.types));
        if (s.Attribute != needs.attribute)
            report.add(file, at("SkillDataList", i, "Attribute"),
                       std::to_string(s.Attribute) + " differs from the effect's attribute " +
                           std::to_string(needs.attribute) + " (the seals read this field)");
        const bool field = std::find(content::fieldSkills.begin(), content::fieldSkills.end(), id) !=
                           content::fieldSkills.end();
        // Works both ways: a field skill without the flag and a flagged skill outside the list are
        // both reported.
        if (s.Map != field)
            report.add(file, at("SkillDataList", i, "Map"),
                       field ? "must be true: the skill heals or revives in the field"
                             : "must be false: the skill does nothing in the field");
    }
    if (!skills.empty() && skills[0].Name != "通常攻撃")
        report.add(file, at("SkillDataList", 0, "Name"),
                   "must be \"通常攻撃\" (the battle tutorial asks for it), got " + inQuotes(skills[0].Name));
    // The minimum keeps the loop inside a table with fewer than two skills.
    for (size_t i = 0; i < std::min<size_t>(2, skills.size()); ++i)
        if (skills[i].SP != 0)
            report.add(file, at("SkillDataList", i, "SP"),
                       "must be 0: every monster falls back to skills 0 and 1 when it has no SP");
}
