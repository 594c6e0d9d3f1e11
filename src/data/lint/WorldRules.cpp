/*
 * Checks the data that sets up the world at a new game: the empty party, the map records, the
 * travel destinations, the story and tutorial flags, and the shop stock. Each helper reports its
 * own findings and none stops the others. The one link between them is the set of scene names,
 * which the map check builds and the destination check needs.
 */
#include <algorithm>
#include <set>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"

namespace {
void checkAllies(const AllyDatas& a, LintReport& report) {
    report.exactly("AllyDatas.json", "AllyDataList", a.AllyDataList.size(), content::allyCount,
                   "the party and the monster box");
    for (size_t i = 0; i < a.AllyDataList.size(); ++i) {
        const AllyData& e = a.AllyDataList[i];
        if (e.ID != -1 || !e.Name.empty()) {
            // The first filled slot ends the check, so a table full of monsters gives one entry
            // instead of one for each slot.
            report.add("AllyDatas.json", at("AllyDataList", i),
                       "must be empty (ID -1, Name \"\"); a new game starts with no monsters");
            return;
        }
    }
}

// Returns the distinct scene names that are not empty. A destination with an empty map name
// therefore finds no match and is reported too.
std::set<std::string> checkMaps(const SaveDatas& s, LintReport& report) {
    constexpr std::string_view file = "SaveDatas.json";
    std::set<std::string> scenes;
    report.atLeast(file, "SaveDataList", s.SaveDataList.size(), 1, "one per map scene");
    for (size_t i = 0; i < s.SaveDataList.size(); ++i) {
        const SaveData& map = s.SaveDataList[i];
        if (map.sceneName.empty()) report.add(file, at("SaveDataList", i, "sceneName"), "is empty");
        else if (!scenes.insert(map.sceneName).second)
            report.add(file, at("SaveDataList", i, "sceneName"), inQuotes(map.sceneName) + " has two records");
        if (map.spotName.empty())
            report.add(file, at("SaveDataList", i, "spotName"), "is empty; the map banner and the save preview show it");
        // Starts afresh for each map, so two maps may use the same object name.
        std::set<std::string> objects;
        for (size_t k = 0; k < map.ObjectName.size(); ++k)
            if (map.ObjectName[k].empty() || !objects.insert(map.ObjectName[k]).second)
                report.add(file, at("SaveDataList", i, "ObjectName[" + std::to_string(k) + "]"),
                           "must be a name unique in the map: saved positions are keyed by it");
    }
    // An empty list is left to the size check above, which avoids a second report for the same
    // cause.
    if (!s.SaveDataList.empty() && !scenes.contains(std::string(content::firstMap)))
        report.add(file, "SaveDataList", "has no record for \"Village1\", where a new game starts");
    return scenes;
}

void checkDestinations(const JumpDatas& j, const std::set<std::string>& scenes, LintReport& report) {
    constexpr std::string_view file = "JumpDatas.json";
    report.atLeast(file, "JumpDataList", j.JumpDataList.size(), 1, "destination 0 is unlocked at a new game");
    for (size_t i = 0; i < j.JumpDataList.size(); ++i) {
        const JumpData& d = j.JumpDataList[i];
        if (d.Name.empty()) report.add(file, at("JumpDataList", i, "Name"), "is empty; the destination list shows it");
        if (!scenes.contains(d.MapName))
            report.add(file, at("JumpDataList", i, "MapName"),
                       inQuotes(d.MapName) + " is not a map of SaveDatas.json");
        if (d.movable) report.add(file, at("JumpDataList", i, "movable"), "must start false: unlocking is game state");
    }
}

void checkFlagsAndTutorials(const GameDatabases& db, LintReport& report) {
    report.atLeast("FlagDatas.json", "Event", db.flagDatas.Event.size(), content::minEventFlags,
                   "story flags up to 41 are used");
    const auto& texts = db.tutoDatas.Tutorial;
    for (size_t t = 0; t < texts.size(); ++t)
        if (texts[t].empty()) report.add("TutoDatas.json", at("Tutorial", t), "is empty");
    // Only a shortage is reported: 12 flags with 10 texts fail, while 10 flags with 12 texts pass.
    if (texts.size() < db.flagDatas.Tutorial.size())
        report.add("TutoDatas.json", "Tutorial",
                   "has " + std::to_string(texts.size()) + " texts but FlagDatas.json has " +
                       std::to_string(db.flagDatas.Tutorial.size()) +
                       " tutorial flags; each tutorial index needs its text");
}

void checkShops(const GameDatabases& db, LintReport& report) {
    const auto& items = db.itemDatas.ItemDataList;
    // Items with a price above 0 count as sellable. With 30 of them, each stock list needs at
    // least 31 entries, the last being the end entry. Pricing one more item raises the minimum for
    // every shop.
    const auto sellable = static_cast<size_t>(
        std::count_if(items.begin(), items.end(), [](const ItemData& i) { return i.money > 0; }));
    if (db.shops.empty()) report.add("Shop_<name>.json", "", "no shop stock list; shops have nothing to fill");
    for (const auto& [name, shop] : db.shops)
        report.atLeast("Shop_" + name + ".json", "ItemDataList", shop.ItemDataList.size(), sellable + 1,
                       "a selling shop lists every sellable item plus an end entry");
}
}  // namespace

void checkWorldRules(const GameDatabases& db, LintReport& report) {
    checkAllies(db.allyDatas, report);
    // Must run before the destination check, which looks its map names up in this result.
    const auto scenes = checkMaps(db.saveDatas, report);
    checkDestinations(db.jumpDatas, scenes, report);
    checkFlagsAndTutorials(db, report);
    checkShops(db, report);
}
