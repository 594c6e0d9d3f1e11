// Feeds arbitrary text to the event-script parser and checker, then runs the
// first block in a small field for a bounded number of frames with the player
// pressing on, so every command's waits get exercised. Must never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/AllyDatas.h"
#include "data/FlagDatas.h"
#include "data/ItemDatas.h"
#include "data/JumpDatas.h"
#include "data/MonsterStates.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "data/TutoDatas.h"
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
struct Databases {
    ItemDatas items;
    AllyDatas allies;
    FlagDatas flags;
    MonsterStates monsters;
    JumpDatas jumps;
    TutoDatas tutorials;
    Databases() {
        items.ItemDataList.resize(60);
        items.ItemDataList[26].Name = "低級捕集セット";
        allies.AllyDataList.resize(8);
        flags.Event.assign(40, 0);
        flags.Treasure.assign(10, 0);
        flags.Tutorial.assign(10, 0);
        monsters.MonsterDataList.resize(170);
        monsters.GetFlag.assign(160, false);
        monsters.FileFlag.assign(160, false);
        monsters.RegistFlag.assign(160, false);
        jumps.JumpDataList.resize(4);
        tutorials.Tutorial = {"a", "b"};
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> blocks = ScriptText::blocks(text);
    lintScript(blocks, {[](std::string_view n) { return n == "Player"; }, [](std::string_view s) { return s == "Town"; }});

    setContentErrorsQuiet(true);
    SysDB.reset();
    myDB.reset();
    static Databases db;
    db = Databases();
    World world;
    world.makeCurrent();
    auto& s = world.services();
    s.add("ItemDatas", &db.items);
    s.add("AllyDatas", &db.allies);
    s.add("FlagDatas", &db.flags);
    s.add("MonsterStates", &db.monsters);
    s.add("JumpDatas", &db.jumps);
    s.add("TutoDatas", &db.tutorials);
    world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES "/script");
    if (!world.scenes().loadSceneNow("Scenes/ScriptField")) return 0;
    Scene* town = world.scenes().loadSceneNow("Scenes/Town", LoadSceneMode::Additive);
    if (!town) return 0;
    world.scenes().setActiveScene(town);
    GameObject* npcObject = world.createObject("Villager", town);
    auto& exist = npcObject->addComponent<EventExist>();
    exist.flag = &db.flags;
    exist.EventFlagNumber = 3;
    auto& npc = npcObject->addComponent<MessageNPC>();
    npc.message = blocks;
    world.stepFrame();
    npc.main();
    for (int frame = 0; frame < 240; ++frame) {
        InputState input;
        input.keys[0] = frame % 2 == 0;
        input.pointerHeld = frame % 7 == 0;
        input.pointer = {414.0f, 400.0f};
        world.input().beginFrame(input);
        world.stepFrame();
        SysDB.BattleResult = frame > 150 ? 1 : SysDB.BattleResult;
        SysDB.shopFlag = frame > 150 ? false : SysDB.shopFlag;
    }
    return 0;
}
