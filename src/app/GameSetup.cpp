#include "app/GameSetup.h"

#include <memory>

#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/StateDump.h"
#include "data/SysDB.h"
#include "engine/audio/InstallAudio.h"
#include "engine/object/World.h"
#include "engine/render/WorldRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/ui/CanvasRenderer.h"

namespace {
// The shared databases live for the whole run: components keep references to
// them, so they outlive every world and are only replaced by the next setup.
std::unique_ptr<GameDatabases> databases;

// Scene files name a shared instance by its type name ("AllyDatas"), shops by
// "Shop_<name>" like their files.
void registerDatabases(Services& services, GameDatabases& db) {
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
    for (auto& [name, shop] : db.shops) services.add("Shop_" + name, &shop);
    services.add("GameDatabases", &db);
}

bool setupGame(World& world, KeyValueStore& store, const RunOptions& options, std::string& error) {
    try {
        databases = std::make_unique<GameDatabases>(loadGameDatabases(world.scenes().contentRoot()));
    } catch (const DataError& e) {
        error = std::string("content data is unusable:\n") + e.what();
        return false;
    }
    SysDB.reset();
    myDB.reset();
    registerDatabases(world.services(), *databases);
    world.services().add("KeyValueStore", &store);
    installWorldRenderer();
    installUiCanvas();
    installTiledMaps(world);
    installAudio(world, world.scenes().contentRoot(), options.headless);
    return true;
}

void dumpGame(nlohmann::json& game) {
    game["SysDB"] = dumpSysDB();
    game["myDB"] = dumpMyDB();
    if (!databases) return;
    game["allies"] = dumpAllies(databases->allyDatas);
    game["items"] = dumpItems(databases->itemDatas);
    game["flags"] = dumpFlags(databases->flagDatas);
}
}  // namespace

GameHooks makeGameHooks() {
    GameHooks hooks;
    hooks.setup = setupGame;
    hooks.dump = dumpGame;
    hooks.shutdown = shutdownAudio;
    return hooks;
}
