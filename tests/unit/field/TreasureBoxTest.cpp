/*
 * Creates treasure chests in a bare scene and checks the event lines they hand out, the pictures
 * they show and the flag that remembers them. The fixture owns the flag table and four pictures,
 * and addChest ties a chest to both. Tests start Open() as a routine and step the world until it
 * ends. The state passes through flags.Treasure: opening writes a 1 there, and a chest that wakes
 * on a 1 is open and empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/FlagDatas.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/EventExist.h"
#include "field/TreasureBox.h"

namespace {
struct ChestRoom : ::testing::Test {
    World world;
    FlagDatas flags;
    std::vector<std::unique_ptr<Sprite>> pictures;
    Scene* map = nullptr;

    void SetUp() override {
        SysDB.reset();
        resetContentErrorCount();
        flags.Event.assign(42, 0);
        // Five entries make 0 to 4 the valid chest numbers; the test of broken chests uses -1 and
        // 9.
        flags.Treasure.assign(5, 0);
        world.makeCurrent();
        world.services().add("FlagDatas", &flags);
        map = world.scenes().createScene("Cave");
        world.scenes().setActiveScene(map);
        for (int i = 0; i < 4; ++i)
            pictures.push_back(std::make_unique<Sprite>("box" + std::to_string(i), nullptr, Vec2{1, 1}, SpriteRequest{}));
        world.stepFrame();
    }

    // Built hidden, so the chest wakes with its editor fields set.
    TreasureBox& addChest(int flagNumber, std::vector<std::string> names, std::vector<int> counts) {
        GameObject* o = world.createObject("chest", map);
        o->setActive(false);
        o->addComponent<SpriteRenderer>();
        o->addComponent<EventExist>().flag = &flags;
        auto& box = o->addComponent<TreasureBox>();
        box.FlagNumber = flagNumber;
        box.ItemName = std::move(names);
        box.ItemCount = std::move(counts);
        for (auto& p : pictures) box.boxSprite.push_back(p.get());
        // The chest takes up its flag and picture as it wakes here, so a test that wants an opened
        // one sets flags.Treasure before calling addChest.
        o->setActive(true);
        return box;
    }
    // Compares pointers; 99 is no valid index, so a chest showing none of the four pictures fails
    // the check.
    size_t shownPicture(const TreasureBox& box) {
        Sprite* s = box.gameObject().getComponent<SpriteRenderer>()->sprite;
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i].get() == s) return i;
        return 99;
    }
};

TEST_F(ChestRoom, RewardsBecomeAnItemLineAndANoticeEach) {
    TreasureBox& box = addChest(1, {"お金", "きずぐすり"}, {500, 2});
    // Each reward gives two lines. Money is announced as an amount with G, other goods by name and
    // number.
    const std::vector<std::string> expected = {"Item:お金:500:1", "Info:500Gを手に入れた！", "Item:きずぐすり:2:1",
                                               "Info:きずぐすりを2個手に入れた！"};
    EXPECT_EQ(box.rewardLines(), expected);
}

TEST_F(ChestRoom, RegisteringReplacesEverythingAfterTheChestLine) {
    TreasureBox& box = addChest(1, {"お金"}, {30});
    std::vector<std::string> block = {"Info:宝箱だ", "TreasureBox", "Info:からっぽ", "GoTo:3"};
    // Index 1 is the chest line. Entries 2 and 3 go, the jump included, and the two reward lines
    // take their place.
    box.ItemRegister(block, 1);
    const std::vector<std::string> expected = {"Info:宝箱だ", "TreasureBox", "Item:お金:30:1", "Info:30Gを手に入れた！"};
    EXPECT_EQ(block, expected);
}

TEST_F(ChestRoom, OpeningShowsTheFourPicturesWithTheSoundAndRemembersIt) {
    TreasureBox& box = addChest(2, {"きずぐすり"}, {1});
    EXPECT_TRUE(box.closed());
    EXPECT_EQ(shownPicture(box), 0u);
    box.startRoutine(box.Open());
    std::vector<size_t> seen;
    // The limit of 25 ends the loop even if the routine never does; the full opening takes 21
    // frames.
    for (int f = 0; f < 25 && world.scheduler().runningCount() > 0; ++f) {
        // Read before the step, so the first entry is the picture right after the routine was
        // started.
        seen.push_back(shownPicture(box));
        world.stepFrame();
    }
    // Each picture stays for five frames, and the last has a sixth entry because the routine ends
    // one frame later: 5 + 5 + 5 + 6 = 21.
    const std::vector<size_t> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    EXPECT_FALSE(box.closed());
    EXPECT_EQ(flags.Treasure[2], 1);
    // The neighbouring entry stays 0, so only the chest's own number is written.
    EXPECT_EQ(flags.Treasure[1], 0);
}

TEST_F(ChestRoom, AnOpenChestGivesNothingAndOpensInOneFrame) {
    TreasureBox& box = addChest(2, {"お金"}, {500});
    box.startRoutine(box.Open());
    // Thirty frames are more than the 21 an opening takes, so the chest is fully open afterwards.
    for (int f = 0; f < 30; ++f) world.stepFrame();
    ASSERT_FALSE(box.closed());
    EXPECT_TRUE(box.rewardLines().empty());
    std::vector<std::string> block = {"TreasureBox", "Info:もう空だ"};
    box.ItemRegister(block, 0);
    EXPECT_EQ(block.size(), 2u) << "the rest of the block stays";

    box.startRoutine(box.Open());
    // The routine on an open chest is still running until the next step, which ends it without
    // playing the pictures again.
    EXPECT_EQ(world.scheduler().runningCount(), 1u);
    world.stepFrame();
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    EXPECT_EQ(shownPicture(box), 3u);
}

TEST_F(ChestRoom, AChestOpenedBeforeComesBackOpen) {
    flags.Treasure[3] = 1;
    TreasureBox& box = addChest(3, {"お金"}, {500});
    EXPECT_FALSE(box.closed());
    EXPECT_EQ(shownPicture(box), 3u);
    EXPECT_TRUE(box.rewardLines().empty());
}

TEST_F(ChestRoom, BrokenChestsAreReportedAndGiveOnlyWhatPairsUp) {
    TreasureBox& noFlag = addChest(-1, {"お金"}, {1});
    EXPECT_GT(contentErrorCount(), 0);
    noFlag.startRoutine(noFlag.Open());
    for (int f = 0; f < 30; ++f) world.stepFrame();
    // Opening a chest without a valid number runs through, but must leave the whole table
    // untouched.
    EXPECT_EQ(flags.Treasure, std::vector<int>(5, 0));

    // Clears the reports of the first chest, so the exact count below belongs to the second alone.
    resetContentErrorCount();
    TreasureBox& uneven = addChest(9, {"お金", "きずぐすり"}, {5});
    EXPECT_EQ(contentErrorCount(), 2) << "flag past the table, and names without counts";
    // Two names but one count make one pair, and a pair gives an item line and a notice.
    EXPECT_EQ(uneven.rewardLines().size(), 2u);
}
}  // namespace
