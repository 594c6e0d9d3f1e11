/*
 * Cross-checks the map files on disk with the save records and jump destinations that name them.
 * The file stems are gathered into a set first, then compared in both directions with the save
 * records and in one direction with the jumps.
 */
#include "data/lint/MapRules.h"

#include <set>
#include <string>

void checkMapRules(const GameDatabases& db, const std::filesystem::path& mapDir, LintReport& report) {
    std::set<std::string> maps;
    std::error_code ec;
    // The error_code overloads make a missing or unreadable folder end the loop instead of
    // throwing, so it leads to the empty set below.
    for (std::filesystem::directory_iterator it(mapDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".tmj") maps.insert(it->path().stem().string());
    if (maps.empty()) return;

    std::set<std::string> recorded;
    const auto& records = db.saveDatas.SaveDataList;
    for (size_t i = 0; i < records.size(); ++i) {
        // Names without a map go in too; that does no harm, as the set is only asked about
        // existing maps.
        recorded.insert(records[i].sceneName);
        if (!maps.contains(records[i].sceneName))
            report.add("SaveDatas.json", at("SaveDataList", i, "sceneName"),
                       inQuotes(records[i].sceneName) + " has no map file maps/" + records[i].sceneName + ".tmj");
    }
    for (const auto& map : maps)
        if (!recorded.contains(map))
            report.add("SaveDatas.json", "SaveDataList",
                       "has no record for map " + inQuotes(map) + "; every map scene needs one");
    const auto& jumps = db.jumpDatas.JumpDataList;
    for (size_t i = 0; i < jumps.size(); ++i)
        if (!maps.contains(jumps[i].MapName))
            report.add("JumpDatas.json", at("JumpDataList", i, "MapName"),
                       inQuotes(jumps[i].MapName) + " has no map file maps/" + jumps[i].MapName + ".tmj");
}
