/*
 * Checks that coloured fires keep their lit state as bits of one shared event flag and animate a
 * flame while lit. SetUp registers the flags, gives them to a GameController and steps once before
 * any fire is made; addFire() then wakes fires that take their starting state from the flag. On()
 * and Off() change the fire's bit, its light child and its flame routine together, and
 * MessageNPC::judge() reads the same flag back. Hiding and showing a fire makes it read the flag
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/FlagDatas.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/FireColor.h"
#include "field/GameController.h"
#include "script/MessageNPC.h"

namespace {
// Seven fires sharing flag 37, the field controller that judge() reads the
// flags through, and one script object to ask.
struct FireRoom : ::testing::Test {
    World world;
    FlagDatas flags;
    std::vector<std::unique_ptr<Sprite>> flames;
    std::vector<FireColor*> fires;
    MessageNPC* npc = nullptr;
    Scene* map = nullptr;

    void SetUp() override {
        SysDB.reset();
        // The flame starts after a random delay, so a fixed seed keeps the frame counts below
        // repeatable.
        Random::global().reseed(3);
        resetContentErrorCount();
        flags.Event.assign(42, 0);
        world.makeCurrent();
        world.services().add("FlagDatas", &flags);
        Scene* camera = world.scenes().createScene("MainCamera");
        world.createObject("GameController", camera)->addComponent<GameController>().flagData = &flags;
        map = world.scenes().createScene("Cave");
        world.scenes().setActiveScene(map);
        // The tests tell the flame's four sprites apart by address alone.
        for (int i = 0; i < 4; ++i)
            flames.push_back(std::make_unique<Sprite>("flame" + std::to_string(i), nullptr, Vec2{1, 1}, SpriteRequest{}));
        npc = &world.createObject("Sign", map)->addComponent<MessageNPC>();
        world.stepFrame();
    }
    void TearDown() override { SysDB.reset(); }

    FireColor& addFire(int color, bool light = true) {
        // Built hidden, so the fire wakes with its editor fields set.
        GameObject* o = world.createObject("fire" + std::to_string(color), map);
        o->setActive(false);
        // Made before the fire is activated, because a fire already lit in the flag comes up with
        // its light child showing.
        world.createObject("light", map)->setParent(o, false);
        o->addComponent<SpriteRenderer>();
        auto& f = o->addComponent<FireColor>();
        f.ColorNum = color;
        f.lightFlag = light;
        for (auto& s : flames) f.fire.push_back(s.get());
        fires.push_back(&f);
        o->setActive(true);
        return f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.stepFrame();
    }
    Sprite* shown(const FireColor& f) { return f.gameObject().getComponent<SpriteRenderer>()->sprite; }
    bool lightShown(const FireColor& f) { return f.gameObject().findChild("light")->activeSelf(); }
};

TEST_F(FireRoom, EachFireOwnsOneBitAndAllSevenMakeTheJudgePass) {
    for (int c = 0; c < FireColor::kColors; ++c) addFire(c);
    world.stepFrame();
    for (int c = 0; c < 5; ++c) fires[static_cast<size_t>(c)]->On();
    // Five fires give 1 + 2 + 4 + 8 + 16 = 31; fire 5 makes 63 and fire 6 makes 127, the value
    // with all seven bits that judge(4) passes on.
    EXPECT_FALSE(npc->judge(4));
    fires[5]->On();
    EXPECT_EQ(flags.Event[37], 63);
    EXPECT_FALSE(npc->judge(4));
    fires[6]->On();
    EXPECT_EQ(flags.Event[37], 127);
    EXPECT_TRUE(npc->judge(4));

    // Off clears bit 2 alone, leaving 123. Lighting twice must set the bit rather than add 4, or
    // the flag would end at 131.
    fires[2]->Off();
    EXPECT_EQ(flags.Event[37], 127 - 4);
    EXPECT_FALSE(npc->judge(4));
    fires[2]->On();
    fires[2]->On();
    EXPECT_EQ(flags.Event[37], 127) << "lighting a lit fire changes nothing";
}

TEST_F(FireRoom, AFireLitInTheFlagComesBackLitWithItsLightAndFlame) {
    flags.Event[37] = 1 << 3;
    FireColor& lit = addFire(3);
    FireColor& dark = addFire(4);
    world.stepFrame();
    EXPECT_TRUE(lit.OnOff);
    EXPECT_TRUE(lightShown(lit));
    EXPECT_FALSE(dark.OnOff);
    EXPECT_FALSE(lightShown(dark));
    EXPECT_EQ(shown(dark), nullptr);
    frames(10);
    EXPECT_NE(shown(lit), nullptr) << "the flame shows once its random delay is over";
    EXPECT_EQ(flags.Event[37], 1 << 3);
}

TEST_F(FireRoom, FlameCyclesItsFourFramesTenFramesEach) {
    FireColor& f = addFire(0);
    world.stepFrame();
    f.On();
    f.On();  // a second light must not start a second flame
    // Ten frames are enough for the random delay to pass, so sampling starts with a flame already
    // showing.
    frames(10);
    std::vector<Sprite*> seen;
    for (int i = 0; i < 80; ++i) {
        seen.push_back(shown(f));
        world.stepFrame();
    }
    int changes = 0;
    int sinceChange = 0;
    std::set<Sprite*> distinct;
    for (size_t i = 1; i < seen.size(); ++i) {
        distinct.insert(seen[i]);
        ++sinceChange;
        if (seen[i] != seen[i - 1]) {
            ++changes;
            // The first change ends a span whose start was not sampled, so its length is not
            // checked.
            if (changes > 1) {
                EXPECT_EQ(sinceChange, 10) << "frame " << i;
            }
            sinceChange = 0;
            // Frames follow 0 -> 1 -> 2 -> 3 -> 0.
            size_t before = 0, now = 0;
            for (size_t k = 0; k < 4; ++k) {
                if (flames[k].get() == seen[i - 1]) before = k;
                if (flames[k].get() == seen[i]) now = k;
            }
            EXPECT_EQ(now, (before + 1) % 4);
        }
    }
    // The 79 comparisons at one change per ten frames give 8 changes when the first falls within
    // the first nine.
    EXPECT_EQ(changes, 8);
    EXPECT_EQ(distinct.size(), 4u);
}

TEST_F(FireRoom, PuttingOutRemovesTheFlameAndStopsIt) {
    FireColor& f = addFire(1);
    world.stepFrame();
    f.On();
    frames(20);
    f.Off();
    EXPECT_EQ(shown(f), nullptr);
    EXPECT_FALSE(lightShown(f));
    // Thirty frames cover three flame frames, so a routine still alive would have put a sprite
    // back.
    frames(30);
    EXPECT_EQ(shown(f), nullptr) << "no flame left running";
}

TEST_F(FireRoom, HidingTheFireStopsTheFlameAndShowingItRelightsFromTheFlag) {
    FireColor& f = addFire(2);
    world.stepFrame();
    f.On();
    frames(20);
    f.gameObject().setActive(false);
    // Hiding must end the routine and showing must start exactly one; the flag stays 4, since
    // hiding is not putting out.
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    f.gameObject().setActive(true);
    EXPECT_TRUE(f.OnOff);
    EXPECT_EQ(world.scheduler().runningCount(), 1u);
    EXPECT_EQ(flags.Event[37], 4);
}

TEST_F(FireRoom, ColourOutsideTheSevenIsReportedAndTouchesNoBit) {
    flags.Event[37] = 5;
    FireColor& f = addFire(9);
    world.stepFrame();
    EXPECT_GT(contentErrorCount(), 0);
    f.On();
    // An unchecked shift by 9 would add 512 and give 517; bits 0 and 2 must remain as set.
    EXPECT_EQ(flags.Event[37], 5);
    EXPECT_EQ(f.speciesNeeded(), -1);
}

TEST_F(FireRoom, FlagNumberPastTheTableIsReportedAndSurvived) {
    FireColor& f = addFire(0);
    f.gameObject().setActive(false);
    // The number is changed while hidden so that waking meets it; the fire still lights, but must
    // not fall back to writing entry 37.
    f.FlagNum = 500;
    resetContentErrorCount();
    f.gameObject().setActive(true);
    EXPECT_GT(contentErrorCount(), 0);
    f.On();
    EXPECT_TRUE(f.OnOff);
    EXPECT_EQ(flags.Event[37], 0);
}

TEST(FireColorSpecies, EachColourNamesItsSpecies) {
    const int expected[] = {62, 76, 14, 80, 78, 64, 58};
    // No world or object is needed, since both answers are worked out from ColorNum.
    FireColor f;
    for (int c = 0; c < 7; ++c) {
        f.ColorNum = c;
        EXPECT_EQ(f.speciesNeeded(), expected[c]);
        EXPECT_EQ(f.bit(), 1 << c);
    }
}
}  // namespace
