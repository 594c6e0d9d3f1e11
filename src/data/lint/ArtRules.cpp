/*
 * Reports picture references of named species for which neither file type exists. Entry 0 and
 * unnamed entries are passed over, and an empty reference is allowed.
 */
#include "data/lint/ArtRules.h"

#include <string_view>

namespace {
// The extension is appended, not swapped: "a.b" looks for "a.b.svg", then "a.b.png". With the
// error code, a path that cannot be examined counts as missing instead of throwing.
bool pictureExists(const std::filesystem::path& artDir, const std::string& ref) {
    std::error_code ec;
    for (std::string_view ext : {".svg", ".png"})
        if (std::filesystem::is_regular_file(artDir / (ref + std::string(ext)), ec)) return true;
    return false;
}
}  // namespace

void checkArtRules(const GameDatabases& db, const std::filesystem::path& artDir, LintReport& report) {
    const auto& list = db.monsterStates.MonsterDataList;
    for (size_t i = 1; i < list.size(); ++i) {
        const MonsterData& s = list[i];
        if (s.Name.empty()) continue;
        const std::pair<std::string_view, const std::string*> refs[] = {
            {"FileName", &s.FileName}, {"FileNameMiror", &s.FileNameMiror}, {"Icon", &s.Icon}};
        for (const auto& [field, ref] : refs)
            if (!ref->empty() && !pictureExists(artDir, *ref))
                report.add("MonsterStates.json", at("MonsterDataList", i, field),
                           inQuotes(*ref) + " has no picture in art/ (.svg or .png)");
    }
}
