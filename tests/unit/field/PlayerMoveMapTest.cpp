#include <gtest/gtest.h>

#include "PlayerMoveTestSupport.h"
#include "engine/tilemap/TiledMap.h"

namespace {

// A strip of sand, a ladder, ice and paving up to a wall, made in the map editor:
// the names come from the tile set, the drawing orders from the layers.
TEST(PlayerMoveMap, AnEditorMapDrivesTheStepsUpToItsWall) {
    PlayerWorld field({.body = true, .mapInCode = false});
    field.world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES "/field");
    installTiledMaps(field.world);
    Scene* map = field.world.scenes().loadSceneNow("Scenes/StepSounds", LoadSceneMode::Additive);
    ASSERT_NE(map, nullptr) << field.world.scenes().lastError();
    ASSERT_EQ(contentErrorCount(), 0);
    field.world.scenes().setActiveScene(map);

    field.frame();
    field.frame(PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(field.move->gridCount, 3);
    EXPECT_EQ(field.move->tileNum, 3) << "sand; the paving drawn over the player does not count";
    EXPECT_EQ(field.heard.back(), 3);
    EXPECT_EQ(field.mapEffect->childCount(), 1u);

    bool climbed = false, skated = false;
    for (int i = 0; i < 80; ++i) {
        field.frame(PlayerWorld::keys({Key::Right}));
        climbed = climbed || field.move->Ladder;
        skated = skated || field.move->Skate;
    }
    EXPECT_TRUE(climbed);
    EXPECT_TRUE(skated);
    EXPECT_FALSE(field.move->Skate) << "off the ice on the paving";
    EXPECT_EQ(field.move->tileNum, 0);
    EXPECT_NEAR(field.position().x, 6.0f - 0.25f, 0.02f) << "stopped by the wall tile";
}

}  // namespace
