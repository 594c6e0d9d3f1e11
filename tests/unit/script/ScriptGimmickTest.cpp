/*
 * Runs script lines that act on a component beside the NPC: fires, treasure boxes and pictures.
 * Each test puts the component on npcObject, lets a frame pass, then starts a script with talk()
 * and reads the outcome from the shown text, the saved flags and the item data. Lines that find no
 * matching component must raise the content error count instead of stopping the run.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "field/FireColor.h"
#include "field/TreasureBox.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct ScriptGimmicks : ScriptField {};

TEST_F(ScriptGimmicks, FireJudgeJumpsWhenThePartyHoldsTheColoursSpecies) {
    auto& fire = npcObject->addComponent<FireColor>();
    fire.ColorNum = 2;  // potassium's violet
    frame();
    // Blocks count from 0, so the 2 in FireJudge:2 means "A:lit". With no match the run simply
    // goes on to the next line of its own block.
    talk({"FireJudge:2\nA:no fire", "A:skipped", "A:lit"});
    EXPECT_EQ(shownText(), "no fire");
    readOn();
    frames(2);
    allies.AllyDataList[0].ID = 14;
    // The party holds indexes into AllyDataList, not species: slot 0 points at record 0, whose ID
    // was just set to 14.
    myDB.party = {0, -1, -1, -1};
    talk({"FireJudge:2\nA:no fire", "A:skipped", "A:lit"});
    EXPECT_EQ(shownText(), "lit");
}

TEST_F(ScriptGimmicks, FireOnLightsOnceAndWaitsHalfASecond) {
    auto& fire = npcObject->addComponent<FireColor>();
    fire.ColorNum = 3;
    fire.flag = &flags;
    frame();
    talk({"FireOn:4\nA:after"});
    EXPECT_TRUE(fire.OnOff);
    // Each colour has its own bit in the one entry: ColorNum 3 gives 1 << 3, or 8. Masking leaves
    // the other colours' bits out of the check.
    EXPECT_EQ(flags.Event[37] & (1 << 3), 1 << 3);
    // The line after FireOn is still held back on frame 29 and appears on frame 30.
    frames(29);
    EXPECT_NE(shownText(), "after");
    frame();
    EXPECT_EQ(shownText(), "after");
    readOn();
    frames(2);
    talk({"FireOn:4\nA:again"});
    EXPECT_EQ(shownText(), "again") << "a lit fire goes straight on";
}

TEST_F(ScriptGimmicks, TreasureBoxGivesItsRewardsOnceInPlaceOfTheRestOfTheBlock) {
    auto& box = npcObject->addComponent<::TreasureBox>();
    box.FlagNumber = 2;
    box.ItemName = {"お金", "きずぐすり"};
    box.ItemCount = {300, 2};
    frame();
    talk({"TreasureBox\nA:dropped line"});
    // The number of messages is not fixed here; the cap of 40 makes a run that never ends fail
    // below rather than hang.
    for (int i = 0; i < 40 && running(); ++i) {
        readOn();
    }
    EXPECT_FALSE(running());
    EXPECT_EQ(myDB.money, 100 + 300);
    EXPECT_EQ(items.ItemDataList[5].Possess, 2);
    EXPECT_FALSE(box.closed());
    EXPECT_EQ(flags.Treasure[2], 1);
    EXPECT_NE(shownText(), "dropped line");

    talk({"TreasureBox\nA:empty"});
    for (int i = 0; i < 10 && running(); ++i) readOn();
    EXPECT_EQ(myDB.money, 400) << "an open box gives nothing";
}

TEST_F(ScriptGimmicks, AGimmickLineOnAPlainObjectIsReportedAndSkipped) {
    const int before = contentErrorCount();
    talk({"FireOn:4\nToMush\nMapEdit:1\nA:after"});
    EXPECT_EQ(shownText(), "after");
    // One report for each of the three gimmick lines, and the message after them is still reached.
    EXPECT_EQ(contentErrorCount(), before + 3);
}

// A substance on the field wears its picture (animated) on a child "figure" and
// has none of its own: the picture commands reach it there.
TEST_F(ScriptGimmicks, PictureCommandsReachASubstancesFigure) {
    const int before = contentErrorCount();
    GameObject* figure = world.createObject("figure", town);
    figure->setParent(npcObject, false);
    auto& picture = figure->addComponent<SpriteRenderer>();
    GameObject* shade = world.createObject("shade", town);
    shade->setParent(npcObject, false);
    // A second child with a renderer of its own, to show that SpriteDelete hides the figure and
    // leaves its siblings alone.
    shade->addComponent<SpriteRenderer>();
    frame();
    talk({"SpriteDir:Villager:1:0\nA:turned"});
    EXPECT_EQ(shownText(), "turned");
    EXPECT_TRUE(picture.flipX);
    EXPECT_FALSE(picture.flipY);
    readOn();
    frames(2);
    talk({"SpriteDelete\nA:gone"});
    EXPECT_EQ(shownText(), "gone");
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_TRUE(shade->activeSelf());
    EXPECT_EQ(contentErrorCount(), before);
}

}  // namespace
