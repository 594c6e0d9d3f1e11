#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // One int the last save wrote: its key's parts (string literals, told apart
    // by address; b is null when the key has none) and its value.
    struct SavedInt {
        const char* a;
        const char* b;
        int n;
        int k;
        int value;
        uint8_t form;
    };
    class IntWriter;

    std::unique_ptr<SaveLoadScenes> worldScenes_;
    // Every int of the last save in the order it wrote them, and the store's
    // revision right after it (0: nothing to trust). Copies start without.
    std::vector<SavedInt> lastInts_;
    uint64_t lastRevision_ = 0;

    void loadAllies(SaveKey& key);
    void loadAlly(AllyData& a, int n, SaveKey& key);
};
