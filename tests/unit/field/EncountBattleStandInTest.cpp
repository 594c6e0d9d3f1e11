/*
 * Loads the shipped battle scene into a bare world and follows it from the chosen enemy group to
 * the recorded result and its own unloading. The group and the flags are set before the load
 * because the scene reads them when it starts.
 */
#include <gtest/gtest.h>

#include "data/BattleDB.h"
#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace {

TEST(EncountBattleStandIn, TheShippedBattleSceneEndsAsAWinAndUnloadsItself) {
    SysDB.reset();
    World world;
    world.makeCurrent();
    world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
    BattleDB battle;
    battle.EnemyGroup.assign(15, {-1.0f, -1.0f, -1.0f, -1.0f});
    // A slot of -1 is empty, so the scene's text should list just 38 and 65.
    battle.EnemyGroup[14] = {-1.0f, 38.0f, 65.0f, -1.0f};
    world.services().add("BattleDB", &battle);
    SysDB.Enemy = 14;
    SysDB.battleFlag = true;

    world.scenes().loadScene("Scenes/Battle", LoadSceneMode::Additive);
    world.stepFrame();
    Scene* scene = world.scenes().getSceneByName("Battle");
    ASSERT_NE(scene, nullptr) << world.scenes().lastError();
    world.stepFrame();
    GameObject* ids = world.find("enemyIds");
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->getComponent<Text>()->text, "38  65");

    // The frame limit turns a battle that does not end into a failed check instead of a hang.
    for (int i = 0; i < 200 && world.scenes().getSceneByName("Battle"); ++i) world.stepFrame();
    EXPECT_EQ(world.scenes().getSceneByName("Battle"), nullptr);
    EXPECT_FALSE(SysDB.battleFlag);
    EXPECT_EQ(SysDB.BattleResult, 1);
    SysDB.reset();
}

}  // namespace
