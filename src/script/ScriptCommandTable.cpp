/*
 * Keeps the one list of script keywords with the fields each needs, and tests a split line against
 * it. A caller looks up the first field with findScriptCommand, then hands the shape and the whole
 * line to scriptLineProblem. That checks the field count, then the fixed pattern, then the
 * repeating pairs of Select and FlagJump. The first misfit ends the check and comes back as text.
 */
#include "script/ScriptCommandTable.h"

#include "script/ScriptText.h"

namespace {
// minFields counts the keyword itself, the pattern does not: MapEdit with 2 and "ii" needs one
// number and checks a second when it is there. A keyword added here also needs an entry in
// ScriptRun::commandTable, where runLine looks it up with at().
const std::vector<ScriptCommandShape> kCommands = {
    {"BattleStart", 6, "siiiii"},
    {"MoveTo", 7, "siffff"},
    {"Move", 7, "siffff"},
    {"cameraMove", 7, "isfffi"},
    {"Speed", 3, "sf"},
    {"playSE", 2, "i"},
    {"FadeIn", 3, "if"},
    {"FadeOut", 3, "if"},
    {"Wait", 2, "i"},
    {"FireJudge", 2, "b"},
    {"FireOn", 2, "i"},
    {"MapEdit", 2, "ii"},
    {"MapName", 2, "i"},
    {"PlayerDir", 3, "ii"},
    {"SelfDir", 3, "ii"},
    {"Dir", 4, "sii"},
    {"TargetDir", 3, "ss"},
    {"GoTo", 2, "b"},
    {"MapChange", 7, "siffffii"},
    {"Event", 2, "i"},
    {"Treasure", 2, "i"},
    {"FlagJump", 4, "s"},
    {"Heal", 1, ""},
    {"Effect", 7, "iffffi"},
    {"MonsterBank", 1, ""},
    {"MonsterGene", 1, ""},
    {"Shop", 2, "s"},
    {"BGM", 3, "iii"},
    {"Shake", 4, "ffi"},
    {"BoxBig", 3, "ff"},
    {"SpriteDelete", 1, ""},
    {"SpriteDir", 4, "sii"},
    {"TreasureBox", 1, ""},
    {"Mushroom", 7, "fffiff"},
    {"Item", 4, "sii"},
    {"Destroy", 1, "s"},
    {"GaGe", 1, ""},
    {"Nh", 1, ""},
    {"CameraChange", 2, "i"},
    {"Select", 5, "ss"},
    {"Tutorial", 1, ""},
    {"MonsterGet", 3, "ii"},
    {"ToMush", 1, ""},
    {"ToHasu", 2, "s"},
    {"Break", 1, ""},
    {"End", 1, ""},
    {"JumpResister", 3, "ii"},
    {"FileRegister", 2, "i"},
};

std::string checkField(char kind, const std::string& field, size_t index) {
    const std::string where = "field " + std::to_string(index);
    switch (kind) {
        case 'i':
            return ScriptText::toInt(field) ? "" : where + " \"" + field + "\" is not an integer";
        case 'f':
            return ScriptText::toFloat(field) ? "" : where + " \"" + field + "\" is not a number";
        case 'b': {
            const auto n = ScriptText::toInt(field);
            // Only the lower bound can be tested here, as the number of blocks is not known;
            // lintScript compares with that.
            return n && *n >= 0 ? "" : where + " \"" + field + "\" is not a block number";
        }
        default:
            return "";
    }
}

// The commands whose later fields repeat in pairs.
std::string checkRepeats(std::string_view keyword, const std::vector<std::string>& f) {
    if (keyword == "Select") {
        // Choice texts sit at 3, 5, 7 and so on, their blocks at 4, 6, 8; index 14 is the block of
        // the sixth choice.
        for (size_t i = 4; i < f.size() && i <= 14; i += 2)
            if (auto p = checkField('b', f[i], i); !p.empty()) return p;
    } else if (keyword == "FlagJump") {
        for (size_t i = 2; i < f.size(); ++i) {
            // For the fields FlagJump E 1 3 2 4, indexes 2 and 4 are values and 3 and 5 are
            // blocks.
            if (auto p = checkField(i % 2 == 1 ? 'b' : 'i', f[i], i); !p.empty()) return p;
        }
    }
    return "";
}
}  // namespace

const std::vector<ScriptCommandShape>& scriptCommands() { return kCommands; }

const ScriptCommandShape* findScriptCommand(std::string_view keyword) {
    for (const auto& c : kCommands)
        if (c.keyword == keyword) return &c;
    return nullptr;
}

std::string scriptLineProblem(const ScriptCommandShape& shape, const std::vector<std::string>& fields) {
    if (fields.size() < shape.minFields)
        return std::string(shape.keyword) + " needs " + std::to_string(shape.minFields) + " fields, the line has " +
               std::to_string(fields.size());
    // The pattern leaves out the keyword, so field i is checked by letter i - 1, up to the end of
    // the shorter of the two.
    for (size_t i = 1; i < fields.size() && i - 1 < shape.pattern.size(); ++i) {
        if (auto p = checkField(shape.pattern[i - 1], fields[i], i); !p.empty()) return p;
    }
    return checkRepeats(shape.keyword, fields);
}
