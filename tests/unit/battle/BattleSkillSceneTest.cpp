// The skill routine of the real battle scene, one action at a time: what each kind
// of skill leaves in the battle's data once its waits, pop-ups and damage
// applications have played out.
#include <gtest/gtest.h>

#include <functional>

#include "BattleSceneRoom.h"
#include "battle/BattleController.h"
#include "battle/rules/Chooser.h"
#include "battle/rules/SkillResolve.h"
#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"

namespace {

// Both functions are called unconditionally, so neither may be null. In the calls to act the
// arguments are the acting slot, the target slot and the skill number.
struct Case {
    const char* what;
    std::function<void(SkillScene&)> play;
    std::function<void(SkillScene&)> check;
};

TEST(BattleSkillScene, EachKindOfSkillLeavesItsMark) {
    const Case cases[] = {
        {"the normal attack hurts its target", [](SkillScene& r) { r.act(4, 0, 0); },
         [](SkillScene& r) { EXPECT_LT(r.hp(0), 500); EXPECT_EQ(r.hp(1), 500); }},
        {"guarding stops the figure", [](SkillScene& r) { r.act(4, 4, 1); },
         [](SkillScene& r) { EXPECT_EQ(r.buff(4, 0), 1); EXPECT_EQ(r.animationSpeed(4), 0.0f); }},
        {"the sweep hurts every enemy", [](SkillScene& r) { r.act(4, 0, 2); },
         [](SkillScene& r) {
             // Only slot 0 was named as the target, so losses in slots 1 to 3 show that the skill
             // spread over the side.
             for (int s = 0; s < 4; ++s) EXPECT_LT(r.hp(s), 500) << s;
         }},
        {"a heal pays its SP and heals", [](SkillScene& r) { r.setHP(5, 100); r.act(4, 5, 3); },
         [](SkillScene& r) { EXPECT_GT(r.hp(5), 100); EXPECT_EQ(r.sp(4), 96); }},
        {"revival stands a fallen ally up without its action",
         [](SkillScene& r) {
             // The first argument picks the figure to change, 0 for HP and 1 for SP. -1000 is more
             // than the 500 HP held, and the 60 frames let the fall play out before the revival
             // starts.
             r.battle->HPSPcontroll(0, 5, -1000);
             r.run(60);
             r.act(4, 5, 9);
         },
         [](SkillScene& r) {
             EXPECT_GT(r.hp(5), 0);
             EXPECT_FALSE(r.battle->BatDB->death[5]);
             // -2 sets a revived battler apart from the -1 that a turn end writes into the same
             // entry.
             EXPECT_EQ(r.battle->BatDB->behavior[5][1], -2);
             EXPECT_EQ(r.nameColour(5), Color::white()) << "the name is no longer greyed out";
         }},
        {"absolute zero freezes and stops the figure", [](SkillScene& r) { r.act(4, 0, 28); },
         [](SkillScene& r) { EXPECT_EQ(r.buff(0, 17), 5); EXPECT_EQ(r.animationSpeed(0), 0.0f); }},
        {"two pressures make a supercritical fluid", [](SkillScene& r) { r.act(4, 4, 45); r.act(4, 4, 45); },
         [](SkillScene& r) { EXPECT_EQ(r.buff(4, 22), 5); EXPECT_EQ(r.buff(4, 23), 0); }},
        {"five blows land on the enemies", [](SkillScene& r) { r.act(4, 0, 46); },
         [](SkillScene& r) { EXPECT_LT(r.hp(0) + r.hp(1) + r.hp(2) + r.hp(3), 2000); }},
        {"acid rain sours every enemy", [](SkillScene& r) { r.act(4, 0, 63); },
         [](SkillScene& r) {
             for (int s = 0; s < 4; ++s) EXPECT_EQ(r.buff(s, 11), 5) << s;
         }},
        {"thawing frees the own side and lets the figure move",
         [](SkillScene& r) { r.battle->Buff(5, 17, 3); r.act(4, 4, 99); },
         [](SkillScene& r) { EXPECT_EQ(r.buff(5, 17), 0); EXPECT_EQ(r.animationSpeed(5), 1.0f); }},
        {"a second cation fails and hurts nobody",
         [](SkillScene& r) {
             r.act(4, 0, 100);
             // The first use does its damage, so HP goes back to 500; any loss seen afterwards can
             // only come from the second use.
             r.setHP(0, 500);
             r.act(4, 0, 100);
         },
         [](SkillScene& r) { EXPECT_EQ(r.hp(0), 500); }},
        {"invincibility cancels a blow", [](SkillScene& r) { r.act(4, 5, 95); r.act(0, 5, 0); },
         [](SkillScene& r) { EXPECT_EQ(r.hp(5), 500); EXPECT_EQ(r.buff(5, 36), 1); }},
        {"glass cancels one blow and breaks", [](SkillScene& r) { r.act(4, 5, 96); r.act(0, 5, 0); },
         [](SkillScene& r) { EXPECT_EQ(r.hp(5), 500); EXPECT_EQ(r.buff(5, 37), 0); }},
        {"glass gone, the next blow lands", [](SkillScene& r) { r.act(4, 5, 96); r.act(0, 5, 0); r.act(0, 5, 0); },
         [](SkillScene& r) { EXPECT_LT(r.hp(5), 500); }},
        {"short of SP: nothing paid, nothing done",
         [](SkillScene& r) {
             // Takes all 100 SP, so the skill's cost cannot be met and SP must still read 0
             // afterwards.
             r.battle->HPSPcontroll(1, 4, -100);
             r.act(4, 0, 10);
         },
         [](SkillScene& r) { EXPECT_EQ(r.hp(0), 500); EXPECT_EQ(r.sp(4), 0); }},
        {"a fatal blow fells the target and clears its states",
         [](SkillScene& r) {
             r.setHP(0, 1);
             // One running counter and one permanent one: the fall has to clear the 3 and keep the
             // 1100.
             r.buff(0, 1) = 3;
             r.buff(0, 12) = 1100;
             r.act(4, 0, 0);
         },
         [](SkillScene& r) {
             EXPECT_EQ(r.hp(0), 0);
             EXPECT_TRUE(r.battle->BatDB->death[0]);
             EXPECT_EQ(r.buff(0, 1), 0);
             EXPECT_EQ(r.buff(0, 12), 1100);
         }},
        {"endurance holds on at 1 HP once", [](SkillScene& r) { r.setHP(0, 1); r.buff(0, 32) = 5; r.act(4, 0, 0); },
         [](SkillScene& r) {
             EXPECT_EQ(r.hp(0), 1);
             // The counter stood at 5, so reading 0 means endurance was spent by the blow and did
             // not merely count down.
             EXPECT_EQ(r.buff(0, 32), 0);
             EXPECT_FALSE(r.battle->BatDB->death[0]);
         }},
        {"a heal on the fallen brings nothing back",
         [](SkillScene& r) {
             r.battle->HPSPcontroll(0, 5, -1000);
             r.run(60);
             r.act(4, 5, 3);
         },
         [](SkillScene& r) { EXPECT_EQ(r.hp(5), 0); EXPECT_TRUE(r.battle->BatDB->death[5]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so that HP, counters and stopped figures from one cannot
        // colour the next.
        SkillScene r;
        ASSERT_NE(r.battle, nullptr);
        c.play(r);
        c.check(r);
        // act() stops waiting after 2000 frames, so a routine that hangs is caught here by its
        // flag.
        EXPECT_FALSE(r.battle->movingFlag);
    }
}

// The simulator's at-once resolution and the scene's skill routine are two tellings
// of one table: from the same battle, with every draw at the bottom of its range
// (so the order of draws cannot matter), both must leave the same numbers and states.
TEST(BattleSkillScene, TheSimulatorAndTheSceneAgreeOnEverySkill) {
    SkillScene r;
    ASSERT_NE(r.battle, nullptr);
    BattleController& b = *r.battle;
    // A battle with something for every kind of skill to do.
    r.setHP(4, 300);
    r.setHP(5, 200);
    b.BatDB->monsterBuff[5][2] = 3;
    b.BatDB->monsterBuff[6][17] = 3;
    b.BatDB->monsterBuff[0][1] = 3;
    b.HPSPcontroll(0, 7, -1000);
    // The fall must finish before the copy is taken, or its late effects would land in the middle
    // of the first skill played.
    r.run(60);
    // A copy by value, since both runs work on the live BatDB; each of them starts by writing this
    // back.
    const BattleDB start = *b.BatDB;
    for (int s = 0; s < 102; ++s) {
        SCOPED_TRACE("skill " + std::to_string(s));
        *b.BatDB = start;
        b.rng.rewind();
        RuleBattle rules = b.rules();
        // Choosing a target may itself draw numbers, so the streams are rewound again before the
        // skill. Both tellings are given this same target, so a difference can only come from how
        // the skill is resolved.
        const int t = skillTarget(rules, 4, s);
        b.rng.rewind();
        resolveSkill(rules, 4, t, s);
        // resolveSkill has changed the live data in place, so its outcome must be copied out
        // before the start is restored for the scene's turn.
        const BattleDB atOnce = *b.BatDB;

        *b.BatDB = start;
        b.rng.rewind();
        // Returns only after the routine and 120 further frames, so delayed damage and states are
        // in the data before it is compared.
        r.act(4, t, s);
        const BattleDB& played = *b.BatDB;
        for (int slot = 0; slot < 8; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            // These are EXPECTs, so one skill that disagrees reports each differing slot and the
            // loop still goes on to the remaining skills.
            EXPECT_EQ(played.States[static_cast<size_t>(slot)], atOnce.States[static_cast<size_t>(slot)]);
            EXPECT_EQ(played.monsterBuff[static_cast<size_t>(slot)], atOnce.monsterBuff[static_cast<size_t>(slot)]);
            EXPECT_EQ(played.death[static_cast<size_t>(slot)], atOnce.death[static_cast<size_t>(slot)]);
            EXPECT_EQ(played.behavior[static_cast<size_t>(slot)], atOnce.behavior[static_cast<size_t>(slot)]);
        }
    }
}

}  // namespace
