#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/AllyDatas.h"
#include "data/FlagDatas.h"
#include "data/GameDatabases.h"
#include "data/ItemDatas.h"
#include "data/JumpDatas.h"
#include "data/MonsterStates.h"
#include "data/SaveDatas.h"
#include "data/SaveKey.h"
#include "data/SaveLoadScenes.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "engine/store/KeyValueStore.h"

// The one save slot: writes the whole game state into the key-value store as
// flat keys, reads it back, rebuilds the field after a full load and resets the
// state for a new game. The key layout is the game's persistent format.
//
// In a scene it reaches the store (the first KeyValueStore of the world's
// services unless `store` is set) and the scenes through the world; tests set
// `store` and `scenes` themselves and need no world.
class SaveLoad : public Component {
public:
    SaveLoad() = default;
    // Copies carry the editor-set references only.
    SaveLoad(const SaveLoad& other);

    AllyDatas* ally = nullptr;
    ItemDatas* item = nullptr;
    SaveDatas* savedata = nullptr;
    FlagDatas* flagdata = nullptr;
    MonsterStates* monDB = nullptr;
    JumpDatas* jumpDB = nullptr;
    KeyValueStore* store = nullptr;
    SaveLoadScenes* scenes = nullptr;

    // Map number of the current map.
    int number = -1;
    // The scene that was active when a full load began; unloaded when it ends.
    std::string title;
    // The saved player position, held between the two scene loads of a full load.
    Vec3 pos;

    // Points every reference at the shared instances.
    void connect(GameDatabases& db, KeyValueStore& keyValueStore, SaveLoadScenes& sceneAccess);

    // Writes the whole slot as one store transaction: a failure part-way leaves
    // the previous save whole. Never deletes keys.
    void Save();
    // Mode 0: full load from the title (then loads the camera and map scenes).
    // Mode 1: only the name, the monsters and the party (online lobby).
    void Load(int mode);
    // The scene-loaded callback that Load(0) registers.
    void OnSceneLoaded(std::string_view scene);
    int mapNum(std::string_view name) const;
    // Resets the in-memory state for a new game; writes nothing.
    void GameReset();

protected:
    void awake() override;

private:
    std::unique_ptr<SaveLoadScenes> worldScenes_;

    void loadAllies(SaveKey& key);
    void loadAlly(AllyData& a, int n, SaveKey& key);
};
