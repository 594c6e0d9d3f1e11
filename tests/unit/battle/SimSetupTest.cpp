// The simulator starts its battles from the same line-up as the battle scene: the
// enemy records' stat offsets, skills and traits, rolled by the same draws.
#include <gtest/gtest.h>

#include "battle/BattleController.h"
#include "battle/sim/SimBattle.h"
#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"

namespace {

// Starts the real battle scene for one enemy group, as the reference for the simulator's line-up.
// The databases are declared before the world that registers them, so they are destroyed after it.
struct SceneStart {
    GameDatabases db = loadGameDatabases(LUMINATA_DEFAULT_CONTENT_DIR);
    World world;
    BattleController* battle = nullptr;

    SceneStart(int group, uint64_t seed) {
        SysDB.reset();
        myDB.reset();
        // Only the first party place is filled, and its 0 is the index of the ally record set up
        // below.
        myDB.party = {0, -1, -1, -1};
        world.makeCurrent();
        world.scenes().setContentRoot(LUMINATA_DEFAULT_CONTENT_DIR);
        registerGameDatabases(world.services(), db);
        db.allyDatas.AllyDataList.resize(4);
        AllyData& a = db.allyDatas.AllyDataList[0];
        a.ID = 8;
        a.Level = 20;
        a.HP = a.NowHP = 200;
        a.SP = a.NowSP = 100;
        a.Attack = a.Defence = a.Magic = a.MagicDef = a.Speed = 90;
        a.Skill = {0, 1};
        SysDB.Enemy = group;
        SysDB.Battle = 3;
        SysDB.battleFlag = true;
        // Reseeded right before the load, so that the line-up's rolls begin at the start of the
        // seed's sequence, as they do for the simulator.
        Random::global().reseed(seed);
        world.scenes().loadScene("Scenes/Battle", LoadSceneMode::Single);
        world.stepFrame();
        GameObject* o = world.find("BattleController");
        // Stays null when the scene or its controller did not load; the wait is then skipped and
        // the test's assertion reports it.
        battle = o ? o->getComponent<BattleController>() : nullptr;
        // Past the placing of all four slots, before any trait can change a figure.
        for (int i = 0; i < 45 && battle; ++i) world.stepFrame();
    }
};

// Compares the four enemy slots only, since the simulator gets no allies here. Figures, states and
// names must match exactly, so an extra, missing or reordered draw on either side shows up as a
// difference in the rolled stats.
TEST(SimSetup, EnemiesOfAShippedGroupStartAsTheBattleSceneBuildsThem) {
    struct Case {
        const char* what;
        int group;
    };
    const Case cases[] = {
        {"硫酸: big HP offset, +10 attack and magic, +6 defence", 3},
        {"王水 with 硝酸 and 塩化水素 (three records, three rolls)", 4},
        {"ルミノール's group", 10},
    };
    const GameDatabases data = loadGameDatabases(LUMINATA_DEFAULT_CONTENT_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneStart scene(c.group, 21);
        ASSERT_NE(scene.battle, nullptr);
        // The scene has used up draws from the same global generator, so it goes back to the seed
        // before the simulator rolls.
        Random::global().reseed(21);
        SimBattle sim(data.monsterStates, data.skillDatas, data.enemyDatas);
        const BattleDB& built = sim.setUp(data.battleDB.EnemyGroup[static_cast<size_t>(c.group)], {});
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(sim.figures()[static_cast<size_t>(slot)], scene.battle->figures()[static_cast<size_t>(slot)]);
            EXPECT_EQ(built.States[static_cast<size_t>(slot)], scene.battle->BatDB->States[static_cast<size_t>(slot)]);
            EXPECT_EQ(built.CharaName[static_cast<size_t>(slot)], scene.battle->BatDB->CharaName[static_cast<size_t>(slot)]);
        }
    }
}

// Expects record 2 to keep its own HP offset in addition to what its species grows by level. The
// two preconditions make a change in the content fail clearly, rather than as a wrong range.
TEST(SimSetup, ARecordsOffsetsStandOnTopOfItsSpeciesGrowth) {
    const GameDatabases data = loadGameDatabases(LUMINATA_DEFAULT_CONTENT_DIR);
    const EnemyData& acid = data.enemyDatas.EnemyDataList[2];
    ASSERT_EQ(acid.Name, "硫酸");
    ASSERT_GE(acid.HP, 100);
    const MonsterData& m = data.monsterStates.MonsterDataList[static_cast<size_t>(acid.ID)];
    SimBattle sim(data.monsterStates, data.skillDatas, data.enemyDatas);
    // No seed is set and every setUp rolls again, so the bounds have to hold for any draw.
    for (int n = 0; n < 20; ++n) {
        // Record 2 goes to slot 1 and -1 leaves a slot empty. The ally, species 8 at level 14,
        // lands in slot 4, the first one after the enemies.
        const BattleDB& built = sim.setUp({-1, 2, -1, -1}, {{8, 14}});
        // For example, level 10 with growth 4 gives 90. With an offset of 100 the lowest HP is 100
        // - 5 + 85 = 180 and the highest 100 + 5 + 94 = 199, both percentages rounded down.
        const int grown = acid.Level * m.HPGrow + 50;
        // offset +- 5 noise + 95-105 % of the growth
        EXPECT_GE(built.States[1][kMaxHP], acid.HP - 5 + 95 * grown / 100);
        EXPECT_LE(built.States[1][kMaxHP], acid.HP + 5 + 105 * grown / 100);
        EXPECT_EQ(built.States[1][kHP], built.States[1][kMaxHP]);
        EXPECT_EQ(built.CharaName[1], "硫酸");
        EXPECT_EQ(built.CharaName[4], data.monsterStates.MonsterDataList[8].Name);
    }
}

}  // namespace
