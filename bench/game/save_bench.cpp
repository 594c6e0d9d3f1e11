// Save() and Load(0) of a full slot on the real SQLite store: 400 occupied ally
// entries, 200 held items and 300 flags of each kind.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/GameDatabases.h"
#include "data/SaveLoad.h"
#include "data/SaveLoadScenes.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace {

// Stands in for the scene system so that the benchmarks measure saving and loading alone. Each
// lookup finds an object and the active scene is always "Village1". The other calls do nothing,
// and the listener is dropped, so no scene-loaded callback ever comes from here.
class NoScenes final : public SaveLoadScenes {
public:
    std::optional<FoundObject> findObject(std::string_view) override { return FoundObject{"Player", {}}; }
    void setWorldPosition(std::string_view, Vec3) override {}
    std::string activeSceneName() override { return "Village1"; }
    void setActiveScene(std::string_view) override {}
    void loadSceneAdditive(std::string_view) override {}
    void unloadSceneAsync(std::string_view) override {}
    void setSceneLoadedListener(std::function<void(std::string_view)>) override {}
};

GameDatabases fullGame() {
    GameDatabases db;
    auto& species = db.monsterStates.MonsterDataList;
    // Entry 0 stays at its defaults, and the real species are 1 to 160.
    species.resize(161);
    for (size_t i = 1; i < species.size(); ++i) {
        species[i].Name = "種" + std::to_string(i);
        // FileNum and MonsterFile point at each other: species 5 has FileNum 4, and its number is
        // the fifth one appended to the list.
        species[i].FileNum = static_cast<int>(i - 1);
        db.monsterStates.MonsterFile.push_back(static_cast<int>(i));
    }
    db.monsterStates.FileFlag.assign(160, true);
    db.monsterStates.GetFlag.assign(160, true);
    db.monsterStates.RegistFlag.assign(160, false);
    db.allyDatas.AllyDataList.resize(400);
    for (int i = 0; i < 400; ++i) {
        AllyData& a = db.allyDatas.AllyDataList[static_cast<size_t>(i)];
        // Stays within 1 to 160, so it never picks the blank entry 0; ally 399 gets ID 80.
        a.ID = i % 160 + 1;
        a.Name = species[static_cast<size_t>(a.ID)].Name;
        a.Level = i % 99 + 1;
        a.HP = a.NowHP = 300;
        a.Skill = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        a.SkillUse = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        a.Character = {1, 2, 3, 4};
        a.Grow = {1, 2, 3, 4, 5, 6, 7, 8};
    }
    db.itemDatas.ItemDataList.resize(200);
    for (auto& item : db.itemDatas.ItemDataList) item.Possess = 5;
    db.flagDatas.Event.assign(300, 1);
    db.flagDatas.Treasure.assign(300, 1);
    db.flagDatas.Tutorial.assign(300, 1);
    db.jumpDatas.JumpDataList.resize(20);
    db.saveDatas.SaveDataList = {{"Village1", "はじまりの村", {"Box1"}}};
    return db;
}

// Removes a store file with its write-ahead log once everything using it is gone.
struct StoreFile {
    std::filesystem::path file;
    explicit StoreFile(std::filesystem::path f) : file(std::move(f)) { remove(); }
    ~StoreFile() { remove(); }
    void remove() const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix);
    }
};

struct Slot {
    StoreFile cleanup{std::filesystem::temp_directory_path() / "luminata-save-bench.sqlite"};
    std::filesystem::path file = cleanup.file;
    GameDatabases db = fullGame();
    SqliteStore store{file.string()};
    NoScenes scenes;
    SaveLoad slot;
    Slot() { slot.connect(db, store, scenes); }
};

void BM_SaveFullSlot(benchmark::State& state) {
    Slot s;
    for (auto _ : state) s.slot.Save();
}
BENCHMARK(BM_SaveFullSlot)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The first save into an empty store writes every key.
void BM_SaveFullSlotIntoEmptyStore(benchmark::State& state) {
    const StoreFile cleanup(std::filesystem::temp_directory_path() / "luminata-save-bench-first.sqlite");
    const auto& file = cleanup.file;
    GameDatabases db = fullGame();
    NoScenes scenes;
    for (auto _ : state) {
        state.PauseTiming();
        cleanup.remove();
        auto store = std::make_unique<SqliteStore>(file.string());
        SaveLoad slot;
        slot.connect(db, *store, scenes);
        state.ResumeTiming();
        slot.Save();
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveFullSlotIntoEmptyStore)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// A save after an hour of play: every monster's experience and HP changed.
void BM_SaveAfterPlay(benchmark::State& state) {
    Slot s;
    s.slot.Save();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (auto& a : s.db.allyDatas.AllyDataList) {
            a.Exp = round;
            a.NowHP = round % 300;
        }
        s.slot.Save();
    }
}
BENCHMARK(BM_SaveAfterPlay)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The same in a store made before new files took 64 KiB pages: it keeps its
// 4 KiB ones, so a save writes many more, smaller frames to the log.
void BM_SaveAfterPlayInASmallPageStore(benchmark::State& state) {
    const StoreFile cleanup(std::filesystem::temp_directory_path() / "luminata-save-bench-small.sqlite");
    {
        sqlite3* db = nullptr;
        sqlite3_open(cleanup.file.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA page_size = 4096; PRAGMA journal_mode = WAL; "
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                     "kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    GameDatabases db = fullGame();
    SqliteStore store(cleanup.file.string());
    NoScenes scenes;
    SaveLoad slot;
    slot.connect(db, store, scenes);
    slot.Save();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (auto& a : db.allyDatas.AllyDataList) {
            a.Exp = round;
            a.NowHP = round % 300;
        }
        slot.Save();
    }
}
BENCHMARK(BM_SaveAfterPlayInASmallPageStore)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_LoadFullSlot(benchmark::State& state) {
    Slot s;
    s.slot.Save();
    for (auto _ : state) s.slot.Load(0);
}
BENCHMARK(BM_LoadFullSlot)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Opening the store at start-up with a full slot in it.
void BM_OpenFullStore(benchmark::State& state) {
    const StoreFile cleanup(std::filesystem::temp_directory_path() / "luminata-save-bench-open.sqlite");
    const auto& file = cleanup.file;
    {
        GameDatabases db = fullGame();
        NoScenes scenes;
        SqliteStore store(file.string());
        SaveLoad slot;
        slot.connect(db, store, scenes);
        slot.Save();
    }
    for (auto _ : state) {
        auto store = std::make_unique<SqliteStore>(file.string());
        benchmark::DoNotOptimize(store->hasKey("PlayerName"));
        state.PauseTiming();
        // Closing is not part of the start-up.
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFullStore)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The same slot on the in-memory store, every value handed over (another write
// in between leaves nothing known): the save code's own share of the cost.
void BM_SaveFullSlotInMemory(benchmark::State& state) {
    GameDatabases db = fullGame();
    MemoryStore store;
    NoScenes scenes;
    SaveLoad slot;
    slot.connect(db, store, scenes);
    int round = 0;
    for (auto _ : state) {
        store.setInt("Elsewhere", ++round);
        slot.Save();
    }
}
BENCHMARK(BM_SaveFullSlotInMemory)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace

