/*
 * Reports content mistakes in a script by splitting it into blocks, lines and fields and testing
 * each line without running it. lintScript first separates messages from commands: an unknown
 * keyword goes to likelyCommand, which measures its edit distance to the table's keywords. A known
 * command must pass scriptLineProblem before its jump targets, object names and scene names are
 * looked at, because those steps rely on its fields being present. The object and scene checks run
 * only when the caller supplies the matching callback.
 */
#include "script/ScriptLint.h"

#include <algorithm>
#include <cctype>

#include "script/ScriptCommandTable.h"
#include "script/ScriptText.h"

namespace {
// Levenshtein distance without regard to case, kept in a single row. Before pass i, row[j] is the
// distance from the first i - 1 letters of a to the first j letters of b.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous pass's row[j - 1], which the current pass has already overwritten by
        // the time it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Fields naming objects, per command (the mode decides for some).
std::vector<size_t> objectFields(const std::vector<std::string>& f) {
    const std::string& k = f[0];
    const int mode = f.size() > 2 ? ScriptText::toInt(f[2]).value_or(-1) : -1;
    if (k == "MoveTo") {
        // Field 7 is an object only in modes 3 and 4; in mode 1 ScriptRun::MoveTo reads it as the
        // divisor of the glide. The two must stay in step.
        if ((mode == 3 || mode == 4) && f.size() > 7) return {1, 7};
        return {1};
    }
    if (k == "Move") return f.size() >= 9 ? std::vector<size_t>{1, 8} : std::vector<size_t>{1};
    // The mode is field 1 here, not field 2, and only mode 2 aims at a named object.
    if (k == "cameraMove") return ScriptText::toInt(f[1]).value_or(-1) == 2 ? std::vector<size_t>{2} : std::vector<size_t>{};
    if (k == "Dir" || k == "SpriteDir" || k == "Speed" || k == "ToHasu") return {1};
    if (k == "TargetDir") return {1, 2};
    if (k == "Destroy") return f.size() > 1 ? std::vector<size_t>{1} : std::vector<size_t>{};
    return {};
}

std::vector<size_t> blockFields(const std::vector<std::string>& f) {
    const std::string& k = f[0];
    std::vector<size_t> out;
    if (k == "GoTo" || k == "FireJudge") out.push_back(1);
    if (k == "FlagJump")
        for (size_t i = 3; i < f.size(); i += 2) out.push_back(i);
    if (k == "Select")
        for (size_t i = 4; i < f.size() && i <= 14; i += 2) out.push_back(i);
    return out;
}
}  // namespace

std::string likelyCommand(std::string_view keyword) {
    std::string best;
    // One more than the largest allowance, so any allowed distance beats it. The strict comparison
    // below keeps the earlier table entry on a tie.
    size_t bestDistance = 3;
    for (const auto& c : scriptCommands()) {
        const size_t d = editDistance(keyword, c.keyword);
        // Short keywords get less slack, or brief speaker names would be taken for commands.
        // "Wiat" is two edits from "Wait", which allows one, so it passes as a speaker.
        const size_t allowed = c.keyword.size() >= 6 ? 2 : 1;
        if (d <= allowed && d < bestDistance) {
            bestDistance = d;
            best = c.keyword;
        }
    }
    return best;
}

std::vector<std::string> lintScript(const std::vector<std::string>& blocks, const ScriptNames& names) {
    std::vector<std::string> problems;
    for (size_t b = 0; b < blocks.size(); ++b) {
        // replaceNames changes its argument, so it works on a copy and the caller's script stays
        // as it was.
        std::string block = blocks[b];
        ScriptText::replaceNames(block);
        const auto lines = ScriptText::lines(block);
        for (size_t l = 0; l < lines.size(); ++l) {
            const auto f = ScriptText::fields(lines[l]);
            const std::string where = "block " + std::to_string(b) + " line " + std::to_string(l) + ": ";
            const ScriptCommandShape* shape = findScriptCommand(f[0]);
            if (!shape) {
                if (const std::string meant = likelyCommand(f[0]); !meant.empty())
                    problems.push_back(where + "\"" + f[0] + "\" is shown as a message; did you mean " + meant + "?");
                else if (f.size() == 1 && f[0].empty())
                    problems.push_back(where + "an empty line shows an empty message");
                else if (f.size() != 2)
                    problems.push_back(where + "a message line needs a speaker and a text (\"" + lines[l] + "\")");
                continue;
            }
            if (const std::string p = scriptLineProblem(*shape, f); !p.empty()) {
                problems.push_back(where + p);
                continue;
            }
            for (size_t i : blockFields(f)) {
                if (i >= f.size()) continue;
                const int target = ScriptText::toInt(f[i]).value_or(0);
                // Blocks count from 0: with 5 blocks, a jump to 5 is already reported.
                if (target >= static_cast<int>(blocks.size()))
                    problems.push_back(where + f[0] + " jumps to block " + f[i] + ", past the last block " +
                                       std::to_string(blocks.size() - 1));
            }
            if (names.objectExists) {
                for (size_t i : objectFields(f)) {
                    if (i >= f.size() || f[i] == "this") continue;
                    if (!names.objectExists(f[i]))
                        problems.push_back(where + f[0] + " names \"" + f[i] + "\", which is not in the map");
                }
            }
            if (names.sceneExists) {
                std::string scene;
                // BattleStart may carry the folder or not: "Scenes/Cave" and "Cave" are both
                // looked up as "Cave". MapChange adds the folder itself when it loads.
                if (f[0] == "BattleStart") scene = f[1].starts_with("Scenes/") ? f[1].substr(7) : f[1];
                if (f[0] == "MapChange") scene = f[1];
                if (!scene.empty() && !names.sceneExists(scene))
                    problems.push_back(where + f[0] + " names the scene \"" + scene + "\", which does not exist");
            }
        }
    }
    return problems;
}
