// Fills the save store with arbitrary keys and values (a store written by a
// broken or hostile program) and loads it both ways the game does: the full
// load from the title and the party-only load of the lobby, then saves again.
// Must never crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/SaveLoad.h"
#include "data/SavePreview.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"

namespace {
// The keys a save holds, so mutations land on meaningful names.
const char* const kKeys[] = {"PlayerName", "AllyStatesCount", "AllyParty0", "AllyParty1", "SceneName",
                             "PlayerPositionX", "HasuFlag", "encount", "encItem", "Money", "ItemPossess3",
                             "Event0", "Treasure0", "Tutorial0", "Jump0", "FileFlag0", "GetFlag0",
                             "AllyStates0ID", "AllyStates0Level", "AllyStates0HP", "AllyStates0SkillCount",
                             "AllyStates0Skill0", "AllyStates0CharacterCount", "AllyStates0GrowCount",
                             "AllyStates1ID", "AllyStates1SkillUseCount", "History0"};

class NoScenes final : public SaveLoadScenes {
public:
    std::optional<FoundObject> findObject(std::string_view) override { return std::nullopt; }
    void setWorldPosition(std::string_view, Vec3) override {}
    std::string activeSceneName() override { return "Title"; }
    void setActiveScene(std::string_view) override {}
    void loadSceneAdditive(std::string_view) override {}
    void unloadSceneAsync(std::string_view) override {}
    void setSceneLoadedListener(std::function<void(std::string_view)>) override {}
};

GameDatabases smallGame() {
    GameDatabases db;
    db.monsterStates.MonsterDataList.resize(10);
    for (size_t i = 1; i < 10; ++i) db.monsterStates.MonsterDataList[i].Name = "種" + std::to_string(i);
    db.monsterStates.MonsterFile = {1, 2, 3, 4, 5, 6, 7, 8};
    db.monsterStates.FileFlag.assign(8, false);
    db.monsterStates.GetFlag.assign(8, false);
    db.monsterStates.RegistFlag.assign(8, false);
    db.allyDatas.AllyDataList.resize(12);
    db.itemDatas.ItemDataList.resize(5);
    db.flagDatas.Event.assign(4, 0);
    db.flagDatas.Treasure.assign(2, 0);
    db.flagDatas.Tutorial.assign(2, 0);
    db.jumpDatas.JumpDataList.resize(2);
    db.saveDatas.SaveDataList = {{"Village1", "はじまりの村", {"Box1"}}};
    return db;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    setContentErrorsQuiet(true);
    SysDB.reset();
    myDB.reset();
    MemoryStore store;
    // Each record: a key choice byte, a kind byte, then an int or a short string.
    size_t at = 0;
    auto byte = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const uint8_t k = byte();
        std::string key = kKeys[k % std::size(kKeys)];
        if (k >= 200) key += std::to_string(byte());  // other indexes of the same family
        const uint8_t kind = byte() % 3;
        if (kind == 0) {
            int32_t v = 0;
            for (int b = 0; b < 4; ++b) v = static_cast<int32_t>((static_cast<uint32_t>(v) << 8) | byte());
            store.setInt(key, v);
        } else if (kind == 1) {
            store.setFloat(key, static_cast<float>(static_cast<int8_t>(byte())) * 3.5f);
        } else {
            const size_t n = byte() % 24;
            std::string text;
            for (size_t i = 0; i < n; ++i) text += static_cast<char>(byte());
            store.setString(key, text);
        }
    }
    GameDatabases db = smallGame();
    NoScenes scenes;
    SaveLoad slot;
    slot.connect(db, store, scenes);
    makeSavePreview(store, db.saveDatas, db.monsterStates);
    SysDB.netFlag = (size & 1) != 0;
    slot.Load(1);
    slot.Load(0);
    slot.Save();
    return 0;
}
