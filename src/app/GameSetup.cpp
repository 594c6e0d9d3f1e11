/*
 * Prepares a world for play and writes the game's state out as JSON. setupGame loads the
 * databases, clears the global SysDB and myDB, registers services and then installs drawing, maps
 * and audio. makeGameHooks hands it out together with dumpGame and the audio shutdown, so callers
 * reach the first two only through the hooks.
 */
#include "app/GameSetup.h"

#include <memory>

#include "battle/BattleLog.h"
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

bool setupGame(World& world, KeyValueStore& store, const RunOptions& options, std::string& error) {
    try {
        // If loading throws, the assignment does not happen: databases keeps what an earlier setup
        // loaded, and SysDB and myDB are not yet reset.
        databases = std::make_unique<GameDatabases>(loadGameDatabases(world.scenes().contentRoot()));
    } catch (const DataError& e) {
        error = std::string("content data is unusable:\n") + e.what();
        return false;
    }
    SysDB.reset();
    myDB.reset();
    registerGameDatabases(world.services(), *databases);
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
    const BattleLog& log = currentBattleLog();
    game["battleLog"] = {{"lines", log.lines()}, {"truncated", log.truncated()}};
    // No setup has loaded the databases yet; the dump then holds just SysDB, myDB and the battle
    // log.
    if (!databases) return;
    game["allies"] = dumpAllies(databases->allyDatas);
    game["items"] = dumpItems(databases->itemDatas);
    game["flags"] = dumpFlags(databases->flagDatas);
    game["monsterFile"] = dumpMonsterFile(databases->monsterStates);
    game["battle"] = dumpBattle(databases->battleDB);
}
}  // namespace

GameHooks makeGameHooks() {
    GameHooks hooks;
    hooks.setup = setupGame;
    hooks.dump = dumpGame;
    hooks.shutdown = shutdownAudio;
    return hooks;
}
