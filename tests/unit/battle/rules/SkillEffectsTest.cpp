/*
 * Checks the effect table that skillEffect looks up by skill ID, and the two functions that put an
 * entry to use: reachSlots lists the slots it touches and effectAmount works out its figure. The
 * table tests need no battle and compare entries directly, one of them against the shipped skill
 * records. The last two tests build a RuleRoom, where battlers are placed first and HP or states
 * changed afterwards, because place fills HP and SP up again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RuleRoom.h"
#include "battle/rules/DamageRules.h"
#include "battle/rules/SkillEffects.h"
#include "data/DataProblems.h"
#include "data/GameDatabases.h"

namespace {

// IDs 102 and -1 lie just past either end of the table and must come back as a Nothing entry, so a
// caller may pass an ID it has not checked.
TEST(SkillEffects, EntriesOfEachGroup) {
    struct Case {
        int id;
        EffectKind kind;
        Reach reach;
        // pRate and mRate are the percentages of the physical and the magic part. The heals listed
        // here have dRate 0, the other entries 100. attri is a set of bits, so skill 91 can be
        // fire and electric at once.
        int pRate, mRate, dRate, attri, hit;
        // Not derivable from the rates: skills 0 and 74 are both purely physical with a hit of 95,
        // yet only skill 0 has counter set.
        bool counter;
        // A state of -1 means that the entry puts none on; guard really uses state 0, so 0 cannot
        // stand for "none".
        int state, turns;
    };
    const Case cases[] = {
        {0, EffectKind::Damage, Reach::Target, 100, 0, 100, 0, 95, true, -1, 0},
        {1, EffectKind::Guard, Reach::User, 0, 0, 100, 0, kNoRoll, false, 0, 1},
        {2, EffectKind::Damage, Reach::AllOpponents, 60, 0, 100, 0, kNoRoll, false, -1, 0},
        {5, EffectKind::Heal, Reach::Target, 0, 225, 0, 0, kNoRoll, false, -1, 0},
        {7, EffectKind::Heal, Reach::AllOwn, 0, 100, 0, 0, kNoRoll, false, -1, 0},
        {14, EffectKind::Damage, Reach::Target, 0, 200, 100, kWater, 100, false, -1, 0},
        {18, EffectKind::Damage, Reach::Target, 0, 275, 100, kElectric, 100, false, -1, 0},
        {19, EffectKind::Damage, Reach::AllOpponents, 0, 90, 100, kFire, 95, false, -1, 0},
        {26, EffectKind::Damage, Reach::AllOpponents, 0, 150, 100, kElectric, 95, false, -1, 0},
        {28, EffectKind::State, Reach::Target, 0, 0, 100, 0, 40, false, 17, 5},
        {32, EffectKind::State, Reach::Target, 0, 0, 100, 0, 80, false, 21, 10},
        {35, EffectKind::State, Reach::Target, 0, 0, 100, 0, kNoRoll, false, 5, 5},
        {42, EffectKind::State, Reach::Target, 0, 0, 100, 0, kNoRoll, false, 10, 5},
        {46, EffectKind::MultiHit, Reach::RandomOpponents, 50, 0, 100, 0, 95, true, -1, 0},
        {48, EffectKind::Damage, Reach::Target, 120, 0, 100, kWater, 95, true, -1, 0},
        {53, EffectKind::State, Reach::AllOwn, 0, 0, 100, 0, kNoRoll, false, 7, 5},
        {58, EffectKind::State, Reach::AllOpponents, 0, 0, 100, 0, kNoRoll, false, 25, 5},
        {60, EffectKind::State, Reach::Target, 0, 0, 100, 0, 95, false, 14, 5},
        {63, EffectKind::AcidRain, Reach::AllOpponents, 0, 75, 100, kWater, 95, false, 11, 5},
        {69, EffectKind::State, Reach::Target, 0, 0, 100, 0, 100, false, 31, 5},
        {71, EffectKind::State, Reach::Target, 0, 0, 100, 0, 100, false, 27, 5},
        {74, EffectKind::Damage, Reach::Target, 150, 0, 100, 0, 95, false, -1, 0},
        {80, EffectKind::Damage, Reach::Target, 0, 120, 100, kReduction, kNoRoll, false, -1, 0},
        {83, EffectKind::Heal, Reach::Target, 75, 75, 0, 0, kNoRoll, false, -1, 0},
        {85, EffectKind::Damage, Reach::AllOpponents, 100, 0, 100, kFire, kNoRoll, false, -1, 0},
        {90, EffectKind::Damage, Reach::Target, 125, 125, 100, kFire, 95, false, -1, 0},
        {91, EffectKind::Damage, Reach::Target, 0, 200, 100, kFire | kElectric, 95, false, -1, 0},
        {94, EffectKind::Damage, Reach::Target, 270, 0, 100, 0, 95, false, -1, 0},
        {95, EffectKind::State, Reach::Target, 0, 0, 100, 0, kNoRoll, false, 36, 1},
        {98, EffectKind::State, Reach::Target, 0, 0, 100, 0, kNoRoll, false, 38, 5},
        {99, EffectKind::Thaw, Reach::AllOwn, 0, 0, 100, 0, kNoRoll, false, -1, 0},
        {101, EffectKind::Ion, Reach::Target, 0, 150, 100, 0, kNoRoll, false, 16, 5},
        {102, EffectKind::Nothing, Reach::Target, 0, 0, 100, 0, kNoRoll, false, -1, 0},
        {-1, EffectKind::Nothing, Reach::Target, 0, 0, 100, 0, kNoRoll, false, -1, 0},
    };
    for (const auto& c : cases) {
        const SkillEffect& e = skillEffect(c.id);
        EXPECT_EQ(e.kind, c.kind) << c.id;
        EXPECT_EQ(e.reach, c.reach) << c.id;
        EXPECT_EQ(e.pRate, c.pRate) << c.id;
        EXPECT_EQ(e.mRate, c.mRate) << c.id;
        EXPECT_EQ(e.dRate, c.dRate) << c.id;
        EXPECT_EQ(e.attri, c.attri) << c.id;
        EXPECT_EQ(e.hit, c.hit) << c.id;
        EXPECT_EQ(e.counter, c.counter) << c.id;
        EXPECT_EQ(e.state, c.state) << c.id;
        EXPECT_EQ(e.turns, c.turns) << c.id;
    }
}

// The IDs sit on both sides of the places where the wait changes: 42 waits 30 and 43 waits 50,
// then 55, 56 and 57 go 30, 50, 30. A wait therefore cannot be worked out from the wind-up kind
// alone.
TEST(SkillEffects, WindUpWaits) {
    const struct {
        int id;
        WindUp windUp;
        int wait;
    } cases[] = {{0, WindUp::Attack, 0},  {1, WindUp::Own, 0},     {3, WindUp::Magic, 50},  {33, WindUp::Magic, 30},
                 {42, WindUp::Magic, 30}, {43, WindUp::Magic, 50}, {55, WindUp::Magic, 30}, {56, WindUp::Magic, 50},
                 {57, WindUp::Magic, 30}, {100, WindUp::Magic, 60}, {101, WindUp::Magic, 60}, {73, WindUp::Attack, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(skillEffect(c.id).windUp, c.windUp) << c.id;
        EXPECT_EQ(skillEffect(c.id).windUpWait, c.wait) << c.id;
    }
}

// The seals read the skill record's attribute while damage uses the table's: the
// shipped skills must agree with the table, and their target classes with its reach.
TEST(SkillEffects, ShippedSkillsAgreeWithTheTable) {
    DataProblems problems;
    const GameDatabases db = readGameDatabases(LUMINATA_CONTENT_DIR, problems);
    // The loop below indexes up to 101, so a shorter list has to end the test here; an EXPECT
    // would carry on and read past the end.
    ASSERT_GE(db.skillDatas.SkillDataList.size(), 102u);
    for (int id = 0; id <= 101; ++id) {
        const SkillData& data = db.skillDatas.SkillDataList[static_cast<size_t>(id)];
        const SkillEffect& e = skillEffect(id);
        EXPECT_EQ(data.Attribute, e.attri) << id;
        // Some reaches allow two Type values because the record splits finer than the table: 1 and
        // 4 both go with opponents, 0 and 3 both with a single target.
        switch (e.reach) {
            case Reach::AllOpponents: case Reach::RandomOpponents:
                EXPECT_TRUE(data.Type == 1 || data.Type == 4) << id;
                break;
            case Reach::AllOwn: EXPECT_EQ(data.Type, 2) << id; break;
            case Reach::User: EXPECT_EQ(data.Type, 3) << id; break;
            case Reach::Target:
                // A revival shares Reach::Target with ordinary skills, but its record needs Type
                // 5, the value that marks skill 9 as a revival in the turn tests.
                if (e.kind == EffectKind::Revive)
                    EXPECT_EQ(data.Type, 5) << id;
                else
                    EXPECT_TRUE(data.Type == 0 || data.Type == 3) << id;
                break;
        }
    }
}

TEST(SkillEffects, ReachVisitsTheStandingInSlotOrder) {
    RuleRoom room;
    for (int s = 0; s < 8; ++s) room.place(s);
    room.setHP(1, 0);
    room.setHP(6, 0);
    // State 33 makes slot 3 noticed. It must matter only to the random reach below, not to the
    // reach that takes in all opponents.
    room.buff(3, 33) = 2;
    EXPECT_EQ(reachSlots(room.battle, 5, 2, Reach::Target), std::vector<int>{2});
    EXPECT_EQ(reachSlots(room.battle, 5, 2, Reach::User), std::vector<int>{5});
    EXPECT_EQ(reachSlots(room.battle, 5, 2, Reach::AllOwn), (std::vector<int>{4, 5, 7}));
    EXPECT_EQ(reachSlots(room.battle, 5, 2, Reach::AllOpponents), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(reachSlots(room.battle, 5, 2, Reach::RandomOpponents), std::vector<int>{3});
    // Own and opposing sides are relative to the user: with enemy 1 acting, the opponents are the
    // party, less the fallen slot 6.
    EXPECT_EQ(reachSlots(room.battle, 1, 5, Reach::AllOpponents), (std::vector<int>{4, 5, 7}));
    // A target of -1 means nobody was chosen and must give an empty list, not a list holding slot
    // -1.
    EXPECT_TRUE(reachSlots(room.battle, 5, -1, Reach::Target).empty());
}

TEST(SkillEffects, AmountsFollowTheEntry) {
    RuleRoom room;
    room.place(4, 100, 100, 50, 100, 50);
    room.place(0, 100, 100, 50, 100, 50);
    room.affinity(0, 0, 3, 0);
    // The base from magic 100 against magic defence 50 is 40; at 125 percent that is 50, and water
    // affinity 3 leaves 50 * 3 / 4 = 37 in whole numbers.
    EXPECT_EQ(effectAmount(room.battle, 4, 0, skillEffect(13)), 125 * 40 / 100 * 3 / 4);  // water, affinity 3
    // Without defences the base is 97. Each part is cut to a whole number before they are added:
    // 72 + 72 = 144, where a single 150 percent would give 145.
    EXPECT_EQ(effectAmount(room.battle, 4, 0, skillEffect(82)), 97 * 75 / 100 * 2);        // both parts, no defences
    // The same base of 40 at 250 percent gives 100. Flame affinity is 0 here, so fire changes
    // nothing.
    EXPECT_EQ(effectAmount(room.battle, 4, 0, skillEffect(89)), 100);                     // physical 250, fire
    // Put on only now, so that ATP has no part in the three amounts above. The flag starts false,
    // so only effectAmount can have raised it.
    room.buff(4, 38) = 5;
    bool atp = false;
    effectAmount(room.battle, 4, 0, skillEffect(0), &atp);
    EXPECT_TRUE(atp);
}

}  // namespace
