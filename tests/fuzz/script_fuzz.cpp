// Feeds arbitrary text to the event-script parser and checker, then runs the
// first block in a small field for a bounded number of frames with the player
// pressing on, so every command's waits get exercised. Must never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "field/EventExist.h"
#include "script/MessageNPC.h"
#include "script/ScriptLint.h"
#include "script/ScriptText.h"

namespace {
// Builds databases of mostly default records, with item 26 named and two tutorial texts filled in.
// The three monster flag lists share one length, 160.
GameDatabases smallField() {
    GameDatabases db;
    db.itemDatas.ItemDataList.resize(60);
    db.itemDatas.ItemDataList[26].Name = "低級捕集セット";
    db.allyDatas.AllyDataList.resize(8);
    db.flagDatas.Event.assign(40, 0);
    db.flagDatas.Treasure.assign(10, 0);
    db.flagDatas.Tutorial.assign(10, 0);
    db.monsterStates.MonsterDataList.resize(170);
    db.monsterStates.GetFlag.assign(160, false);
    db.monsterStates.FileFlag.assign(160, false);
    db.monsterStates.RegistFlag.assign(160, false);
    db.jumpDatas.JumpDataList.resize(4);
    db.tutoDatas.Tutorial = {"a", "b"};
    return db;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    // The length is passed along, so zero bytes inside the input reach the parser instead of
    // ending the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> blocks = ScriptText::blocks(text);
    // The checker knows one object, Player, and one scene, Town. Nothing is taken from the call,
    // so the blocks go on to run whatever it finds.
    lintScript(blocks, {[](std::string_view n) { return n == "Player"; }, [](std::string_view s) { return s == "Town"; }});

    setContentErrorsQuiet(true);
    // Both globals outlive a call, so they are cleared to keep one input's state out of the next.
    SysDB.reset();
    myDB.reset();
    // Declared before the world so that it is destroyed after it, since the event component keeps
    // a pointer to its flag data.
    GameDatabases db = smallField();
    World world;
    world.makeCurrent();
    registerGameDatabases(world.services(), db);
    world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES "/script");
    if (!world.scenes().loadSceneNow("Scenes/ScriptField")) return 0;
    Scene* town = world.scenes().loadSceneNow("Scenes/Town", LoadSceneMode::Additive);
    if (!town) return 0;
    world.scenes().setActiveScene(town);
    GameObject* npcObject = world.createObject("Villager", town);
    auto& exist = npcObject->addComponent<EventExist>();
    exist.flag = &db.flagDatas;
    exist.EventFlagNumber = 3;
    auto& npc = npcObject->addComponent<MessageNPC>();
    npc.message = blocks;
    world.stepFrame();
    npc.main();
    for (int frame = 0; frame < 240; ++frame) {
        InputState input;
        // Key 0 is down on even frames and up on odd ones, and the pointer is held on frames 0, 7,
        // 14 and so on, so waits for a press and waits for a release can both end.
        input.keys[0] = frame % 2 == 0;
        input.pointerHeld = frame % 7 == 0;
        input.pointer = {414.0f, 400.0f};
        world.input().beginFrame(input);
        world.stepFrame();
        // From frame 151 to 239 a battle result of 1 is forced and the shop flag is cleared after
        // each step, so a script waiting on either can move on.
        SysDB.BattleResult = frame > 150 ? 1 : SysDB.BattleResult;
        SysDB.shopFlag = frame > 150 ? false : SysDB.shopFlag;
    }
    return 0;
}
