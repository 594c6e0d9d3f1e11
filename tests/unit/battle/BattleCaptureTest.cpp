/*
 * Follows a capture from its odds to its storage: the chance in thousandths, the stats of the
 * resulting monster, and the entry it ends up in. Placement works on two linked structures, the
 * list of owned monsters and the party slots that index into it, so the tests check both after a
 * move. Monsters are told apart by ID, which makes a swap visible as an ID turning up in another
 * entry. A party panel's number is its slot plus 4; the enemy panels lie below.
 */
#include <gtest/gtest.h>

#include "battle/BattleCapture.h"
#include "battle/BattleRandom.h"
#include "battle/BattleRules.h"
#include "data/EnemyDatas.h"
#include "data/MonsterStates.h"
#include "engine/core/Random.h"

namespace {

// The values run ID, level, maximum HP, HP, maximum SP, SP, then the fighting stats. Position 5
// gets a copy of position 1, so a different result there comes from the slot and not from the
// monster.
BattleDB enemyAt(int level, int maxHP, int hp) {
    BattleDB db;
    db.States[1] = {45, level, maxHP, hp, 20, 20, 30, 30, 30, 30, 30};
    db.States[5] = db.States[1];
    return db;
}

// The rows fit 900 * (x + 1) / (x + 1 + level), cut to a whole number. Here x adds GetDiff, 0, 5
// or 10 for items 26, 27 and 28, and 10 * lost HP / maximum HP. At level 1 with GetDiff 130, 900 *
// 131 / 132 gives 893.
TEST(BattleCapture, ChanceInThousandths) {
    struct Case { int level, maxHP, hp, getDiff, item, slot, chance; };
    for (const Case c : {
             Case{9, 100, 100, 0, 26, 1, 90},      // 900 / 10
             Case{9, 100, 100, 0, 27, 1, 360},     // x = 5: 900 x 6 / 15
             Case{9, 100, 100, 0, 28, 1, 495},     // x = 10: 900 x 11 / 20
             Case{9, 100, 50, 0, 26, 1, 360},      // half HP counts 5
             Case{9, 100, 1, 0, 26, 1, 473},       // 10 x 99 / 100 = 9: 900 x 10 / 19
             Case{1, 100, 100, 130, 26, 1, 893},
             Case{9, 100, 100, -99, 28, 1, 90},    // x below 0 counts as 0
             Case{9, 100, 100, -100, 28, 1, 0},    // never
             Case{9, 100, 100, 0, 26, 5, 0},       // the player's own monster
             Case{9, 0, 0, 0, 26, 1, 90},          // no maximum HP: no hurt bonus
         }) {
        const BattleDB db = enemyAt(c.level, c.maxHP, c.hp);
        EnemyData e;
        e.GetDiff = c.getDiff;
        EXPECT_EQ(captureChance(db, c.slot, c.item, &e), c.chance)
            << "level " << c.level << " HP " << c.hp << "/" << c.maxHP << " GetDiff " << c.getDiff << " item " << c.item;
    }
    // Without enemy data the chance is 0, although the same monster with GetDiff 0 gives 90 in the
    // first row.
    EXPECT_EQ(captureChance(enemyAt(9, 100, 100), 1, 26, nullptr), 0);
}

TEST(BattleCapture, TheCaughtMonsterLosesTheEnemysPositiveOffsetsAndStartsHealed) {
    Random::global().reseed(4);
    BattleRandom rng;
    BattleDB db = enemyAt(3, 200, 12);
    // Offsets come off the maximum values: Attack is 90 - 5 = 85, while HP is 200 - 20 = 180 and
    // then meets the species limit of 150. The current HP 12 and SP 5 do not carry over.
    db.States[1] = {45, 3, 200, 12, 60, 5, 90, 80, 70, 60, 50};
    EnemyData e;
    e.Name = "タングステン";
    e.ID = 45;
    e.Level = 3;
    e.HP = 20;
    e.SP = -10;  // a negative offset is not taken back
    e.Attack = 5;
    e.Skill = {0, 1, 73};
    MonsterData m;
    m.HPMax = 150;
    m.SPMax = 999;
    m.AttackMax = m.DefenceMax = m.MagicMax = m.MagicDefMax = m.SpeedMax = 999;
    m.Character = {26, 23};
    m.HPGrow = 9;
    m.SpeedGrow = 4;
    const AllyData a = capturedMonster(db, 1, e, m, rng);
    EXPECT_EQ(a.Name, "タングステン");
    EXPECT_EQ(a.ID, 45);
    EXPECT_EQ(a.Level, 3);
    EXPECT_EQ(a.HP, 150);  // 180 capped
    EXPECT_EQ(a.NowHP, 150);
    EXPECT_EQ(a.SP, 60);
    EXPECT_EQ(a.NowSP, 60);
    EXPECT_EQ(a.Attack, 85);
    EXPECT_EQ(a.Defence, 80);
    EXPECT_EQ(a.Equip, -1);
    EXPECT_EQ(a.CharaPt, 3);
    // Exp = (36-20) + (51-20) + (67-20) + v, NextExp = 47 - v, v in 0..46.
    const int v = a.Exp - 94;
    // The 94 is 16 + 31 + 47, the needs of levels 1 to 3, and v is a random part of level 3's
    // need. With v at most 46, NextExp stays at 1 or more, so no level-up is already due.
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 46);
    EXPECT_EQ(a.NextExp, 47 - v);
    EXPECT_EQ(a.Skill, (std::vector<int>{0, 1, 73}));
    EXPECT_EQ(a.SkillUse, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(a.Character, (std::vector<int>{1, 1}));
    // Growth is listed in stat order, HP first and Speed last; the growths left unset give the
    // zeros between.
    EXPECT_EQ(a.Grow, (std::vector<int>{9, 0, 0, 0, 0, 0, 4}));
}

// Four party entries and `box` box entries, `freeBox` of them empty.
struct Owned {
    // Entries 0 to 3 belong to the party and the later ones to the box. IDs start at 100, so 101
    // marks the monster that began in entry 1, and -1 marks an empty entry.
    AllyDatas allies;
    // Holds indexes into AllyDataList, not IDs; -1 is an empty slot.
    PartySlots party{0, 1, 2, 3};
    Owned(int partySize, int box, int freeBox) {
        allies.AllyDataList.resize(static_cast<size_t>(4 + box));
        for (int k = 0; k < 4 + box; ++k) allies.AllyDataList[static_cast<size_t>(k)].ID = 100 + k;
        for (int k = partySize; k < 4; ++k) {
            party[static_cast<size_t>(k)] = -1;
            allies.AllyDataList[static_cast<size_t>(k)].ID = -1;
        }
        // Empties the box from its end: with box 3 and freeBox 2, entries 6 and 5 are cleared and
        // 4 stays taken, so the first free one is 5.
        for (int k = 0; k < freeBox; ++k) allies.AllyDataList[static_cast<size_t>(4 + box - 1 - k)].ID = -1;
    }
    int id(int k) const { return allies.AllyDataList[static_cast<size_t>(k)].ID; }
};

AllyData caught() {
    AllyData m;
    m.ID = 45;
    return m;
}

TEST(BattleCapture, AFullPartyMustSendSomeoneToTheBox) {
    Owned o(4, 3, 2);
    EXPECT_FALSE(sendAllowed(o.allies, o.party, kKeepInParty));
    EXPECT_FALSE(placeCaptured(o.allies, o.party, caught(), kKeepInParty));
    // A refused placement must leave the list as it was.
    EXPECT_EQ(o.id(1), 101);
    // Party panel 5: the monster of party slot 1 goes to the first free box entry.
    ASSERT_TRUE(placeCaptured(o.allies, o.party, caught(), 5));
    EXPECT_EQ(o.id(1), 45);
    EXPECT_EQ(o.id(5), 101);
    EXPECT_EQ(o.id(6), -1);
    // An enemy panel sends the caught one straight to the box.
    ASSERT_TRUE(placeCaptured(o.allies, o.party, caught(), 2));
    EXPECT_EQ(o.id(6), 45);
    // The monsters moved between entries while the slots kept their indexes: slot 1 still points
    // at entry 1, which now holds the caught monster.
    EXPECT_EQ(o.party, (PartySlots{0, 1, 2, 3}));
}

TEST(BattleCapture, ARoomyPartyTakesTheCaughtMonsterInItsFirstEmptySlot) {
    Owned o(2, 1, 0);  // the box is full, but the party has room
    EXPECT_FALSE(captureRefused(o.allies, o.party));
    EXPECT_FALSE(sendAllowed(o.allies, o.party, 5)) << "no box entry for the one sent";
    EXPECT_FALSE(sendAllowed(o.allies, o.party, 0));
    ASSERT_TRUE(placeCaptured(o.allies, o.party, caught(), kKeepInParty));
    EXPECT_EQ(o.id(2), 45);
    EXPECT_EQ(o.party, (PartySlots{0, 1, 2, -1}));
}

TEST(BattleCapture, AFullPartyAndAFullBoxRefuseTheCaptureItem) {
    struct Case { int partySize, box, freeBox; bool refused; };
    for (const Case c : {Case{4, 3, 0, true}, {4, 0, 0, true}, {4, 3, 1, false}, {3, 3, 0, false}, {3, 0, 0, false}}) {
        const Owned o(c.partySize, c.box, c.freeBox);
        EXPECT_EQ(captureRefused(o.allies, o.party), c.refused)
            << "party " << c.partySize << " box " << c.box << " free " << c.freeBox;
        // A party of three leaves entry 3 with ID -1. The row {3, 3, 0} expects no free box entry,
        // so that hole in the party must not be counted as box space.
        EXPECT_EQ(freeBoxEntry(o.allies) >= 0, c.freeBox > 0);
    }
    EXPECT_TRUE(isCaptureItem(26) && isCaptureItem(28));
    EXPECT_FALSE(isCaptureItem(25) || isCaptureItem(29));
}

TEST(BattleCapture, AnEmptyPartyPanelOrAnUnknownChoiceIsNoPlace) {
    // Both box entries are free, so a refusal here comes from the choice itself.
    Owned o(3, 2, 2);
    EXPECT_FALSE(sendAllowed(o.allies, o.party, 7));  // party slot 3 is empty
    EXPECT_FALSE(sendAllowed(o.allies, o.party, 9));
    EXPECT_FALSE(sendAllowed(o.allies, o.party, -1));
    EXPECT_TRUE(sendAllowed(o.allies, o.party, 4));
}

}  // namespace
