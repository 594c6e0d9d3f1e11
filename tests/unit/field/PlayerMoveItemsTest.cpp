/*
 * Checks what a moving step uses up or adds to: the steps left on an encounter item and the count
 * towards the next battle. SysDB holds the item's remaining steps (encItem) and the rate
 * (encount); the running count is the player's own encount. When an item runs out, the rate
 * returns to 400 and a notice holds the field until Z is pressed. When the count reaches the rate,
 * the map's Encount may draw a battle.
 */
#include <gtest/gtest.h>

#include "PlayerMoveTestSupport.h"
#include "data/BattleDB.h"
#include "field/Encount.h"
#include "field/GameController.h"
#include "field/PlaySE.h"

namespace {

std::string shownText(PlayerWorld& field) { return field.messageText->getComponent<Text>()->text; }
std::string shownName(PlayerWorld& field) {
    return field.messageName->getComponentInChildren<Text>()->text;
}

// The second frame releases the key, so that a later press counts as a new one.
void pressZ(PlayerWorld& field) {
    field.frame(PlayerWorld::keys({Key::Z}));
    field.frame();
}

TEST(PlayerMoveItems, TheRepelWearsOffWithANoticeAndTheRateReturns) {
    PlayerWorld field;
    // One step is left, so the next moving step ends the item. The rate of 20000 gets the repel's
    // notice, and 7 is a count that the reset to 100 must visibly replace.
    SysDB.encItem = 1;
    SysDB.encount = 20000;
    field.move->encount = 7;
    field.frame(PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(SysDB.encItem, 0);
    EXPECT_EQ(SysDB.encount, 400);
    EXPECT_EQ(field.move->encount, 100);
    EXPECT_EQ(shownName(field), "Info");
    EXPECT_EQ(shownText(field), "モンスター除けの効果が切れた。");
    EXPECT_EQ(field.messageText->localPosition(), (Vec3{4.2f, 23.0f, 0.0f}));
    EXPECT_EQ(field.messageName->localPosition(), (Vec3{-274.0f, 135.0f, 0.0f}));
    EXPECT_TRUE(SysDB.eventFlag) << "the notice holds the field";

    const Vec2 at = field.position();
    field.frames(5, PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(field.position(), at) << "the player waits for the notice";
    pressZ(field);
    EXPECT_FALSE(SysDB.eventFlag);
    // The windows are hidden by being moved down to y -1500.
    EXPECT_EQ(field.messageText->localPosition(), (Vec3{4.2f, -1500.0f, 0.0f}));
    EXPECT_EQ(field.messageName->localPosition(), (Vec3{-279.5f, -1500.0f, 0.0f}));
}

TEST(PlayerMoveItems, TheLureWearsOffWithItsOwnNotice) {
    PlayerWorld field;
    SysDB.encItem = 1;
    // Below the normal 400, so battles come sooner and the lure's notice is shown.
    SysDB.encount = 100;
    field.frame(PlayerWorld::keys({Key::Up}));
    EXPECT_EQ(shownText(field), "モンスター寄せの効果が切れた。");
    EXPECT_EQ(SysDB.encount, 400);
    EXPECT_EQ(field.move->encount, 100);
}

TEST(PlayerMoveItems, ItemsLastForMovingStepsOnly) {
    PlayerWorld field;
    SysDB.encItem = 3;
    SysDB.encount = 20000;
    field.frames(10);
    EXPECT_EQ(SysDB.encItem, 3) << "standing still uses nothing up";
    field.frames(2, PlayerWorld::keys({Key::Left}));
    EXPECT_EQ(SysDB.encItem, 1);
    EXPECT_FALSE(SysDB.eventFlag);
    EXPECT_EQ(shownText(field), "");
    EXPECT_EQ(SysDB.encount, 20000);
}

TEST(PlayerMoveItems, NoItemInEffectEndsQuietly) {
    PlayerWorld field;
    SysDB.encItem = 1;
    // The rate is already 400, so no notice appears, though the count is still set to 100.
    SysDB.encount = 400;
    field.move->encount = 3;
    field.frame(PlayerWorld::keys({Key::Left}));
    EXPECT_FALSE(SysDB.eventFlag);
    EXPECT_EQ(shownText(field), "");
    EXPECT_EQ(field.move->encount, 100);
}

// The encounter count: moving steps off ice and lotus leaves, reaching
// SysDB.encount calls the map's encounters and starts again.
struct EncounterCount : ::testing::Test {
    PlayerWorld field;
    BattleDB battle;
    Encount* enc = nullptr;

    void SetUp() override {
        // Twenty groups of four zeros: group 14 must exist, and the zeros let the written -1 and
        // enemy number show.
        battle.EnemyGroup.assign(20, {0.0f, 0.0f, 0.0f, 0.0f});
        field.world.services().add("BattleDB", &battle);
        GameObject* controller = field.world.createObject("GameController", field.camera);
        controller->addComponent<PlaySE>();
        controller->addComponent<GameController>();
        enc = &field.grid->addComponent<Encount>();
        enc->MapNum = 0;
        enc->BGM = 3;
        enc->Back = 2;
        field.player->setPosition({0.0f, 60.0f, 0.0f});  // zone 0
        SysDB.encount = 20;
    }
};

TEST_F(EncounterCount, EveryEncountMovingStepsTheMapDrawsABattle) {
    // Idle frames come first to show that they add nothing to the 19 moving steps that follow.
    field.frames(5);
    field.frames(19, PlayerWorld::keys({Key::Up}));
    EXPECT_EQ(field.move->encount, 19);
    EXPECT_FALSE(SysDB.battleFlag);
    field.frame(PlayerWorld::keys({Key::Up}));
    EXPECT_TRUE(SysDB.battleFlag);
    EXPECT_EQ(field.move->encount, 0);
    EXPECT_EQ(SysDB.Enemy, 14);
    EXPECT_EQ(SysDB.BGM, 3);
    EXPECT_EQ(battle.EnemyGroup[14][0], -1.0f) << "zone 0: one enemy, in the second slot";
    EXPECT_GE(battle.EnemyGroup[14][1], 17.0f);
}

TEST_F(EncounterCount, SkatingDoesNotCount) {
    field.paint(field.layer("Ground3"), -5, 55, 5, 70, "ice");
    field.frames(30, PlayerWorld::keys({Key::Up}));
    EXPECT_EQ(field.move->encount, 1) << "only the step onto the ice";
    EXPECT_FALSE(SysDB.battleFlag);
}

TEST_F(EncounterCount, RidingALotusLeafDoesNotCount) {
    SysDB.hasuFlag = true;
    // 30 steps exceed the rate of 20, so the count would have run out if riding counted.
    field.frames(30, PlayerWorld::keys({Key::Up}));
    EXPECT_EQ(field.move->encount, 0);
    EXPECT_FALSE(SysDB.battleFlag);
}

TEST_F(EncounterCount, OutsideEveryZoneTheCountStillStartsAgain) {
    field.player->setPosition({0.0f, -40.0f, 0.0f});
    // The count reaches 20 and starts again although no battle is drawn, which leaves 25 - 20 = 5.
    field.frames(25, PlayerWorld::keys({Key::Right}));
    EXPECT_FALSE(SysDB.battleFlag);
    EXPECT_EQ(field.move->encount, 5);
}

}  // namespace
