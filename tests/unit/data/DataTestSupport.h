/*
 * Supplies data tests with a recording store, fake scenes, small databases and filled ally records
 * whose values are easy to predict. A test connects a save slot to these, runs an operation and
 * compares the recorded writes, the logged calls or the changed records. The reset guard belongs
 * at the top of a test, because the two globals it clears outlive the test.
 */
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/SaveLoadScenes.h"
#include "data/SysDB.h"
#include "engine/store/MemoryStore.h"

// The valid data set of tests/fixtures/data.
inline std::filesystem::path validDataFixture() { return std::filesystem::path(LUMINATA_TEST_FIXTURES) / "data"; }

// Global state back to program start around every test that touches it.
struct GlobalStateReset {
    // Construction clears what an earlier test left and destruction clears what this one leaves,
    // even when a failed assertion returns early.
    GlobalStateReset() { reset(); }
    ~GlobalStateReset() { reset(); }
    static void reset() {
        SysDB.reset();
        myDB.reset();
    }
};

// A store that remembers every write in order, for tests of the key layout.
class RecordingStore final : public KeyValueStore {
public:
    using Value = MemoryStore::Value;
    struct Write {
        std::string key;
        Value value;
        bool operator==(const Write&) const = default;
    };

    void setInt(std::string_view key, int value) override {
        record(key, value);
        inner.setInt(key, value);
    }
    void setFloat(std::string_view key, float value) override {
        record(key, value);
        inner.setFloat(key, value);
    }
    void setString(std::string_view key, std::string_view value) override {
        // The view is copied into an owning string, since the log can outlive the caller's text.
        record(key, std::string(value));
        inner.setString(key, value);
    }
    // Reads, deletions and transactions are forwarded without being logged, so earlier writes stay
    // in the log even after a clear or a rollback.
    int getInt(std::string_view key) const override { return inner.getInt(key); }
    float getFloat(std::string_view key) const override { return inner.getFloat(key); }
    std::string getString(std::string_view key) const override { return inner.getString(key); }
    bool hasKey(std::string_view key) const override { return inner.hasKey(key); }
    void deleteAll() override { inner.deleteAll(); }
    void begin() override { inner.begin(); }
    void commit() override { inner.commit(); }
    void rollback() override { inner.rollback(); }

    MemoryStore inner;
    std::vector<Write> writes;

private:
    void record(std::string_view key, Value value) { writes.push_back({std::string(key), std::move(value)}); }
};

// Scene access without a world: named objects with positions, and a log of the
// scene calls the save slot makes.
class FakeScenes final : public SaveLoadScenes {
public:
    std::map<std::string, Vec3, std::less<>> objects;
    std::string active = "Title";
    std::vector<std::string> calls;
    std::function<void(std::string_view)> listener;

    std::optional<FoundObject> findObject(std::string_view name) override {
        auto it = objects.find(name);
        if (it == objects.end()) return std::nullopt;
        return FoundObject{it->first, it->second};
    }
    void setWorldPosition(std::string_view name, Vec3 position) override {
        calls.push_back("move " + std::string(name));
        // Creates the entry if the name is unknown, so moving an object that was never set up
        // makes it findable from then on.
        objects[std::string(name)] = position;
    }
    std::string activeSceneName() override { return active; }
    void setActiveScene(std::string_view sceneName) override {
        calls.push_back("activate " + std::string(sceneName));
        active = sceneName;
    }
    // Loads and unloads are only logged. Nothing finishes until the test calls finishLoading,
    // which lets it check the state in between.
    void loadSceneAdditive(std::string_view path) override { calls.push_back("load " + std::string(path)); }
    void unloadSceneAsync(std::string_view sceneName) override { calls.push_back("unload " + std::string(sceneName)); }
    void setSceneLoadedListener(std::function<void(std::string_view)> fn) override {
        // An empty function means unregistering; it must be tested before the move, which leaves
        // fn unspecified.
        calls.push_back(fn ? "listen" : "stop listening");
        listener = std::move(fn);
    }

    // The scene manager finishing a load.
    void finishLoading(std::string_view scene) {
        if (listener) listener(scene);
    }
};

// A small set of databases: species 0-9 (8 is the starter), five monster-file
// positions, two maps, a 400-entry ally list.
inline GameDatabases smallGame() {
    GameDatabases db;
    auto& species = db.monsterStates.MonsterDataList;
    species.resize(10);
    // Starts at 1, so species 0 keeps its default name; the names of 1 and 8 are then overwritten.
    for (size_t i = 1; i < species.size(); ++i) species[i].Name = "種" + std::to_string(i);
    species[1].Name = "水";
    MonsterData& co2 = species[8];
    co2.Name = "二酸化炭素";
    // The seven growth values are all different, 1 to 7, so a test notices when two stats are
    // swapped.
    co2.HPGrow = 7;
    co2.SPGrow = 4;
    co2.AttackGrow = 3;
    co2.DefenceGrow = 5;
    co2.MagicGrow = 6;
    co2.MagicDefGrow = 2;
    co2.SpeedGrow = 1;
    // Species 8 stands at index 4 and again at index 7. Each flag list below has eight entries, as
    // many as this list.
    db.monsterStates.MonsterFile = {1, 2, 3, 5, 8, 6, 7, 8};
    db.monsterStates.FileFlag.assign(8, false);
    db.monsterStates.GetFlag.assign(8, false);
    db.monsterStates.RegistFlag.assign(8, false);

    AllyData empty;
    // An ID of -1 marks a free slot, and all 400 start free.
    empty.ID = -1;
    db.allyDatas.AllyDataList.assign(400, empty);
    db.itemDatas.ItemDataList.resize(3);
    db.skillDatas.SkillDataList.resize(12);
    db.flagDatas.Event = {0, 0};
    db.flagDatas.Treasure = {0};
    db.flagDatas.Tutorial = {0, 0};
    db.jumpDatas.JumpDataList.resize(2);
    db.saveDatas.SaveDataList = {{"Village1", "はじまりの村", {"Box1", "Gone"}}, {"Forest1", "森", {}}};
    return db;
}

// An occupied ally entry of species `id` with every field set to something distinct.
inline AllyData sampleAlly(const GameDatabases& db, int id, int seed) {
    AllyData a;
    a.ID = id;
    // The id must be a valid index of the monster list, 0 to 9 with smallGame.
    a.Name = db.monsterStates.MonsterDataList[static_cast<size_t>(id)].Name;
    a.Level = seed + 1;
    a.HP = seed + 2;
    a.NowHP = seed + 3;
    a.SP = seed + 4;
    a.NowSP = seed + 5;
    a.Attack = seed + 6;
    a.Defence = seed + 7;
    a.Magic = seed + 8;
    a.MagicDef = seed + 9;
    a.Speed = seed + 10;
    a.Exp = seed + 11;
    a.NextExp = seed + 12;
    a.CharaPt = seed + 13;
    a.Equip = seed + 14;
    // Seed 9 gives 9 % 10 + 2 = 11, the last index of smallGame's 12 skills, so a non-negative
    // seed stays in range.
    a.Skill = {0, 1, seed % 10 + 2};
    a.SkillUse = {1, 0};
    a.Character = {seed % 6};
    a.Grow = {1, 2, 3, 4, 5, 6, 7, 8};
    return a;
}
