/*
 * Fills each database from its own JSON file and publishes their addresses by name. For one file,
 * readDatabase parses it, binds the fields through forEachField, runs a fix-up step and then
 * reports unknown keys. Problems are collected instead of thrown, so a single load covers all
 * files; loadGameDatabases turns them into one exception at the end. The registered pointers lead
 * into the GameDatabases object itself, so it must not move or end while they are in use.
 */
#include "data/GameDatabases.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "data/DataFile.h"
#include "data/JsonRecordReader.h"
#include "engine/core/Services.h"

namespace {
// Shop files beyond this are refused rather than loaded.
constexpr size_t maxShopFiles = 1000;

template <class Database, class Finish>
void readDatabase(const std::filesystem::path& folder, std::string_view fileName, Database& out,
                  DataProblems& problems, Finish finish) {
    const auto json = parseDataFile(folder / fileName, problems);
    // The problem is already recorded; the database keeps its default values.
    if (!json) return;
    JsonRecordReader reader(*json, fileName, "", problems);
    // The reader's constructor has reported a top level that is not an object.
    if (!reader.isObject()) return;
    forEachField(out, reader);
    // The fix-up has to run before reader.finish(), because it may ask for keys of its own.
    // "Count" in AllyDatas.json would otherwise be reported as an unknown field.
    finish(reader, out);
    reader.finish();
}

template <class Database>
void readDatabase(const std::filesystem::path& folder, std::string_view fileName, Database& out,
                  DataProblems& problems) {
    readDatabase(folder, fileName, out, problems, [](JsonRecordReader&, Database&) {});
}

// The three flag arrays are game state: left out, they start all false, one per
// monster-file position.
void sizeFileFlags(JsonRecordReader&, MonsterStates& m) {
    // This relies on MonsterFile being read already. A flag list that the file does supply is left
    // as it is, whatever its length.
    for (auto* flags : {&m.FileFlag, &m.GetFlag, &m.RegistFlag})
        if (flags->empty()) flags->assign(m.MonsterFile.size(), false);
}

// "Count" gives the list's length without writing every empty entry.
void applyAllyCount(JsonRecordReader& reader, AllyDatas& a) {
    // -1 stands for a missing "Count", so writing -1 in the file has the same effect as leaving it
    // out.
    int count = -1;
    reader("Count", count);
    if (count == -1) return;
    if (count < 0 || static_cast<size_t>(count) > JsonRecordReader::maxListLength) {
        reader.problem("Count", "expected 0 to " + std::to_string(JsonRecordReader::maxListLength));
        return;
    }
    // "Count" can only lengthen the list: with 3 entries written, 400 appends 397 empty ones,
    // while 2 is a problem and leaves the list alone.
    if (static_cast<size_t>(count) < a.AllyDataList.size()) {
        reader.problem("Count", "smaller than AllyDataList (" + std::to_string(a.AllyDataList.size()) + " entries)");
        return;
    }
    AllyData empty;
    empty.ID = -1;
    a.AllyDataList.resize(static_cast<size_t>(count), empty);
}

// Detail has one text per trait level; missing levels are empty.
void padTraitDetails(JsonRecordReader& reader, CharaDatas& c) {
    for (size_t i = 0; i < c.CharaDataList.size(); ++i) {
        auto& detail = c.CharaDataList[i].Detail;
        if (detail.size() > CharaData::detailLevels) {
            reader.problem("CharaDataList[" + std::to_string(i) + "].Detail",
                           "at most " + std::to_string(CharaData::detailLevels) + " texts (one per level)");
        }
        // Runs even after a problem, so each trait ends up with exactly five texts and an index of
        // level - 1 stays in range for levels 1-5.
        detail.resize(CharaData::detailLevels);
    }
}

void readShops(const std::filesystem::path& folder, GameDatabases& db, DataProblems& problems) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error-code forms end the loop on a failed listing instead of throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("Shop_") && name.ends_with(".json")) files.push_back(it->path());
        // Checked inside the loop so that a huge folder stops the listing early; no shop is read
        // in that case.
        if (files.size() > maxShopFiles) {
            problems.add("more than " + std::to_string(maxShopFiles) + " shop files in " + folder.string());
            return;
        }
    }
    // Directory order is unspecified. Sorting gives the same order of problem lines on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string fileName = file.filename().string();
        // Drops the five characters of "Shop_" and the five of ".json": "Shop_Town.json" has 14
        // characters, which leaves the 4 of "Town".
        const std::string shop = fileName.substr(5, fileName.size() - 5 - 5);
        // The map entry is created before the file is read, so a shop with a broken file still
        // exists, holding whatever could be read.
        readDatabase(folder, fileName, db.shops[shop], problems);
    }
}
}  // namespace

std::filesystem::path dataFolderIn(const std::filesystem::path& dir) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as having no data folder instead
    // of throwing.
    if (std::filesystem::is_directory(dir / "data", ec)) return dir / "data";
    return dir;
}

GameDatabases readGameDatabases(const std::filesystem::path& dir, DataProblems& problems) {
    const auto folder = dataFolderIn(dir);
    GameDatabases db;
    readDatabase(folder, "MonsterStates.json", db.monsterStates, problems, sizeFileFlags);
    readDatabase(folder, "AllyDatas.json", db.allyDatas, problems, applyAllyCount);
    readDatabase(folder, "SkillDatas.json", db.skillDatas, problems);
    readDatabase(folder, "ItemDatas.json", db.itemDatas, problems);
    readDatabase(folder, "EnemyDatas.json", db.enemyDatas, problems);
    readDatabase(folder, "GeneDatas.json", db.geneDatas, problems);
    readDatabase(folder, "JumpDatas.json", db.jumpDatas, problems);
    readDatabase(folder, "CharaDatas.json", db.charaDatas, problems, padTraitDetails);
    readDatabase(folder, "SaveDatas.json", db.saveDatas, problems);
    readDatabase(folder, "FlagDatas.json", db.flagDatas, problems);
    readDatabase(folder, "TutoDatas.json", db.tutoDatas, problems);
    readDatabase(folder, "BattleDB.json", db.battleDB, problems);
    readShops(folder, db, problems);
    return db;
}

GameDatabases loadGameDatabases(const std::filesystem::path& dir) {
    DataProblems problems;
    GameDatabases db = readGameDatabases(dir, problems);
    // Thrown only after all files have been tried, so the message covers them together.
    if (!problems.empty()) throw DataError(problems);
    return db;
}

void registerGameDatabases(Services& services, GameDatabases& db) {
    services.add("MonsterStates", &db.monsterStates);
    services.add("AllyDatas", &db.allyDatas);
    services.add("SkillDatas", &db.skillDatas);
    services.add("ItemDatas", &db.itemDatas);
    services.add("EnemyDatas", &db.enemyDatas);
    services.add("GeneDatas", &db.geneDatas);
    services.add("JumpDatas", &db.jumpDatas);
    services.add("CharaDatas", &db.charaDatas);
    services.add("SaveDatas", &db.saveDatas);
    services.add("FlagDatas", &db.flagDatas);
    services.add("TutoDatas", &db.tutoDatas);
    services.add("BattleDB", &db.battleDB);
    // Map entries keep their addresses when others are added, so these pointers stay valid until
    // the entry is erased or the map destroyed.
    for (auto& [name, shop] : db.shops) services.add("Shop_" + name, &shop);
    services.add("GameDatabases", &db);
}
