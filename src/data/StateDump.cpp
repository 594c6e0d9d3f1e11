/*
 * Turns the game's in-memory state into JSON values. Each function reads one part and builds a
 * fresh value without changing anything: SysDB and myDB come from the globals, the rest from
 * arguments. Sparse data is reduced to what is set, with its index kept so that entries can still
 * be told apart.
 */
#include "data/StateDump.h"

#include <string_view>
#include <type_traits>

#include "data/MyDB.h"
#include "data/RecordFields.h"
#include "data/SysDB.h"

nlohmann::json dumpSysDB() {
    const SysDBState& s = SysDB;
    // nlohmann reads a braced list as an object when each element is a pair starting with a
    // string. The three velocity numbers do not fit that and stay an array.
    return {
        {"SE", s.SE},
        {"BGM", s.BGM},
        {"Back", s.Back},
        {"Enemy", s.Enemy},
        {"encount", s.encount},
        {"encItem", s.encItem},
        {"Battle", s.Battle},
        {"BattleResult", s.BattleResult},
        {"playerVelocity", {s.playerVelocity.x, s.playerVelocity.y, s.playerVelocity.z}},
        {"animationFlag", s.animationFlag},
        {"eventFlag", s.eventFlag},
        {"menueFlag", s.menueFlag},
        {"battleFlag", s.battleFlag},
        {"cameraMove", s.cameraMove},
        {"shopFlag", s.shopFlag},
        {"hasuFlag", s.hasuFlag},
        {"netFlag", s.netFlag},
        {"bgmOff", s.bgmOff},
        {"moveMenue", s.moveMenue},
        {"sceneName", s.sceneName},
    };
}

nlohmann::json dumpMyDB() {
    return {{"playerName", myDB.playerName}, {"money", myDB.money}, {"party", myDB.party}};
}

nlohmann::json dumpAllies(const AllyDatas& allies) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < allies.AllyDataList.size(); ++i) {
        const AllyData& a = allies.AllyDataList[i];
        if (a.ID <= 0) continue;
        // The list position is written out because skipped empty entries would otherwise hide it.
        nlohmann::json entry = {{"index", i}};
        forEachField(a, [&](std::string_view key, const auto& value) {
            // Decided at compile time, so ArtOnly fields need no conversion to JSON.
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, ArtOnly>) entry[std::string(key)] = value;
        });
        out.push_back(std::move(entry));
    }
    return out;
}

nlohmann::json dumpItems(const ItemDatas& items) {
    // Starts as an object, so holding nothing gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (size_t i = 0; i < items.ItemDataList.size(); ++i)
        if (items.ItemDataList[i].Possess > 0) out[std::to_string(i)] = items.ItemDataList[i].Possess;
    return out;
}

nlohmann::json dumpFlags(const FlagDatas& flags) {
    return {{"Event", flags.Event}, {"Treasure", flags.Treasure}, {"Tutorial", flags.Tutorial}};
}

nlohmann::json dumpMonsterFile(const MonsterStates& states) {
    auto positions = [](const std::vector<bool>& flags) {
        nlohmann::json set = nlohmann::json::array();
        // Flags {false, true, true} become [1, 2].
        for (size_t i = 0; i < flags.size(); ++i)
            if (flags[i]) set.push_back(i);
        return set;
    };
    return {{"FileFlag", positions(states.FileFlag)},
            {"GetFlag", positions(states.GetFlag)},
            {"RegistFlag", positions(states.RegistFlag)}};
}

nlohmann::json dumpBattle(const BattleDB& db) {
    nlohmann::json hp = nlohmann::json::array(), sp = nlohmann::json::array();
    for (const auto& row : db.States) {
        // Columns 3 and 5 are reported as HP and SP, in the order of the rows.
        hp.push_back(row[3]);
        sp.push_back(row[5]);
    }
    return {{"turn", db.turn}, {"HP", hp}, {"SP", sp}, {"death", db.death}};
}
