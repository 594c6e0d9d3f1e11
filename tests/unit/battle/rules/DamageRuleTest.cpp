/*
 * Checks the figure DamageCaluculate returns for one attack from slot 4 on slot 0, one influence
 * at a time. The physical and magic parts are worked out separately as A² / (A + 3D) and added;
 * states, natures, affinities and traits then change A, D, one part or the sum. Base figures are
 * chosen so that each part is 40, and a negative result means healing. Most tests build a new room
 * per row, because states and traits would otherwise carry over to the next one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RuleRoom.h"
#include "battle/rules/DamageRules.h"

namespace {

// Attacker in slot 4, defender in slot 0. With attack and magic 100 against
// defences 50 each part is 100² / (100 + 150) = 40, so every modifier shows plainly.
struct DamageCase {
    const char* what;
    std::function<void(RuleRoom&)> setup;
    // pRate and mRate are the percentages of the physical and magic parts, and 0 leaves a part
    // out. A dRate of 0 takes the defences out of the sum, which is how the healing rows are
    // written. attri holds element flags that can be combined with |.
    int pRate, mRate, dRate, attri;
    int expected;
};

// Calling it again replaces both battlers' figures, which is how one row lowers the defences to 0.
// The divisor then behaves as if D were 1: 100² / 103 = 97.
void figures(RuleRoom& room, int defence = 50) {
    room.place(4, 100, 100, 50, 100, 50);
    room.place(0, 100, 50, defence, 50, defence);
}

// Direction and slots are fixed here, so in the setups a state on slot 4 is the attacker's and one
// on slot 0 the defender's.
int damage(RuleRoom& room, const DamageCase& c) {
    return DamageCaluculate(room.battle, 4, 0, c.pRate, c.mRate, c.dRate, 0, c.attri).value;
}

const auto none = [](RuleRoom&) {};

TEST(DamageRule, FiguresStatesAndNatures) {
    const DamageCase cases[] = {
        {"physical 100", none, 100, 0, 100, 0, 40},
        {"magic 100", none, 0, 100, 100, 0, 40},
        {"both parts", none, 100, 100, 100, 0, 80},
        {"physical 60 % of the part", none, 60, 0, 100, 0, 24},
        {"against defence 0 the divisor is A + 3", [](RuleRoom& r) { figures(r, 0); }, 100, 0, 100, 0, 97},
        {"healing ignores the defences", none, 0, 100, 0, 0, 97},
        {"guard halves", [](RuleRoom& r) { r.buff(0, 0) = 1; }, 100, 0, 100, 0, 20},
        {"guard leaves healing alone", [](RuleRoom& r) { r.buff(0, 0) = 1; }, 0, 100, 0, 0, 97},
        {"attack up: 125² / 275", [](RuleRoom& r) { r.buff(4, 1) = 5; }, 100, 0, 100, 0, 56},
        {"attack down: 80² / 230", [](RuleRoom& r) { r.buff(4, 2) = 5; }, 100, 0, 100, 0, 27},
        {"defence up doubles D", [](RuleRoom& r) { r.buff(0, 3) = 5; }, 100, 0, 100, 0, 25},
        {"defence down halves D: 100² / 175", [](RuleRoom& r) { r.buff(0, 4) = 5; }, 100, 0, 100, 0, 57},
        {"magic defence up", [](RuleRoom& r) { r.buff(0, 7) = 5; }, 0, 100, 100, 0, 25},
        {"supercritical attacker", [](RuleRoom& r) { r.buff(4, 22) = 5; }, 100, 0, 100, 0, 56},
        {"supercritical defender", [](RuleRoom& r) { r.buff(0, 22) = 5; }, 100, 0, 100, 0, 25},
        {"ATP", [](RuleRoom& r) { r.buff(4, 38) = 5; }, 0, 100, 100, 0, 56},
        {"strong acid on weak base: physical x1.5",
         [](RuleRoom& r) { r.buff(4, 12) = 5; r.buff(0, 13) = 5; }, 100, 0, 100, 0, 60},
        {"strong acid on weak base: magic unchanged",
         [](RuleRoom& r) { r.buff(4, 12) = 5; r.buff(0, 13) = 5; }, 0, 100, 100, 0, 40},
        {"strong acid on weak base: both parts",
         [](RuleRoom& r) { r.buff(4, 12) = 5; r.buff(0, 13) = 5; }, 100, 100, 100, 0, 100},
        {"weak acid on strong acid halves", [](RuleRoom& r) { r.buff(4, 11) = 5; r.buff(0, 12) = 1100; }, 100, 0, 100, 0, 20},
        {"weak base on weak acid x1.25", [](RuleRoom& r) { r.buff(4, 13) = 5; r.buff(0, 11) = 5; }, 100, 0, 100, 0, 50},
        {"strong base on strong acid x1.5", [](RuleRoom& r) { r.buff(4, 14) = 5; r.buff(0, 12) = 5; }, 100, 0, 100, 0, 60},
        {"a nature against none", [](RuleRoom& r) { r.buff(4, 12) = 5; }, 100, 0, 100, 0, 40},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        // The base figures come first because a setup may place the battlers again or add states
        // to them.
        figures(room);
        c.setup(room);
        EXPECT_EQ(damage(room, c), c.expected) << c.what;
    }
}

// Only the sign of an affinity counts: 1, 2 and 3 all multiply by 0.75, and -1 and -2 both by
// 1.25. Each matching element applies its own factor, so fire and electricity together give 40 *
// 0.75 * 0.75 = 22.5, cut to 22. Absorption then turns the remaining amount into healing, -30
// after an affinity of 3. It flips the sign once however many elements match, since flipping twice
// would turn healing back into damage.
TEST(DamageRule, AffinitiesAndAbsorption) {
    const DamageCase cases[] = {
        {"water against affinity 3", [](RuleRoom& r) { r.affinity(0, 0, 3, 0); }, 0, 100, 100, kWater, 30},
        {"water against affinity -1", [](RuleRoom& r) { r.affinity(0, 0, -1, 0); }, 0, 100, 100, kWater, 50},
        {"fire ignores the water affinity", [](RuleRoom& r) { r.affinity(0, 0, 3, 0); }, 0, 100, 100, kFire, 40},
        {"fire and electricity both resisted",
         [](RuleRoom& r) { r.affinity(0, 1, 0, 1); }, 0, 100, 100, kFire | kElectric, 22},
        {"reduction against its affinity", [](RuleRoom& r) { r.affinity(0, 0, 0, 0, 0, 2); }, 0, 100, 100, kReduction, 30},
        {"second oxidation against its affinity", [](RuleRoom& r) { r.affinity(0, 0, 0, 0, 0, 0, -2); }, 0, 100, 100, kOxidationP, 50},
        {"oxidation ignores the second kind's affinity", [](RuleRoom& r) { r.affinity(0, 0, 0, 0, 0, 0, -2); }, 0, 100, 100, kOxidation, 40},
        {"water absorbed heals", [](RuleRoom& r) { r.buff(0, 27) = 5; }, 0, 100, 100, kWater, -40},
        {"water absorbed after affinity 3 heals 0.75",
         [](RuleRoom& r) { r.affinity(0, 0, 3, 0); r.buff(0, 27) = 5; }, 0, 100, 100, kWater, -30},
        {"fire absorption does not take water", [](RuleRoom& r) { r.buff(0, 26) = 5; }, 0, 100, 100, kWater, 40},
        {"electricity absorbed", [](RuleRoom& r) { r.buff(0, 28) = 5; }, 0, 100, 100, kElectric, -40},
        {"absorbing both elements of an attack still heals",
         [](RuleRoom& r) { r.buff(0, 26) = 5; r.buff(0, 28) = 5; }, 0, 100, 100, kFire | kElectric, -40},
        {"absorbing one element of two heals", [](RuleRoom& r) { r.buff(0, 26) = 5; }, 0, 100, 100, kFire | kElectric, -40},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        figures(room);
        c.setup(room);
        EXPECT_EQ(damage(room, c), c.expected) << c.what;
    }
}

// Each trait at level 1 on the battler it belongs to.
struct TraitCase {
    int trait;
    // Chooses the slot that receives the trait: 0 for a defender's trait, 4 for an attacker's.
    bool onDefender;
    int pRate, mRate, attri;
    int expected;
    int plain;  // the same attack without the trait
};

// Rows with both rates at 100 show which part a trait touches. Trait 31 raises only magic, 40 + 44
// = 84, while 32 raises both, 44 + 44 = 88. The rows where expected equals plain prove that the
// trait stays quiet for other elements.
TEST(DamageRule, TraitsAtLevelOne) {
    const TraitCase cases[] = {
        {20, true, 0, 100, kReduction, 60, 40},       // (16 - 1) / 10: a weakness
        {20, true, 0, 100, kOxidation, 40, 40},       // not against oxidation
        {21, true, 0, 100, kOxidation, 60, 40},
        {21, true, 0, 100, kOxidationP, 60, 40},
        {22, true, 100, 100, 0, 56, 80},              // 70 %
        {23, true, 100, 100, 0, 68, 80},              // physical part 70 %: 28 + 40
        {24, true, 100, 100, 0, 72, 80},              // magic part 80 %: 40 + 32
        {26, true, 0, 100, kFire, 32, 40},            // 80 %
        {26, true, 0, 100, kWater, 40, 40},
        {27, true, 0, 100, kWater, 32, 40},
        {28, true, 0, 100, kElectric, 32, 40},
        {29, true, 0, 100, kWater, -12, 40},          // water heals (10 + 20) % of it
        {29, true, 0, 100, kFire, 40, 40},
        {31, false, 100, 100, kFire, 84, 80},         // magic part 110 %
        {31, false, 100, 100, kElectric, 84, 80},
        {31, false, 100, 100, kWater, 80, 80},
        {32, false, 100, 100, kWater, 88, 80},        // both parts 110 %
        {32, false, 100, 100, kFire, 80, 80},
        {33, false, 100, 100, kElectric, 88, 80},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        figures(room);
        room.trait(c.onDefender ? 0 : 4, c.trait, 1);
        const int got = DamageCaluculate(room.battle, 4, 0, c.pRate, c.mRate, 100, 0, c.attri).value;
        EXPECT_EQ(got, c.expected) << "trait " << c.trait << " attri " << c.attri;
        // Running the same attack without the trait pins the starting value, so a change in the
        // base formula is not mistaken for a change in the trait.
        RuleRoom bare;
        figures(bare);
        EXPECT_EQ(DamageCaluculate(bare.battle, 4, 0, c.pRate, c.mRate, 100, 0, c.attri).value, c.plain) << c.trait;
    }
}

// Healing must stay at 97 even with the defender's traits at level 5, or they would make allies
// harder to heal.
TEST(DamageRule, DefenceTraitsSkipHealing) {
    for (int t : {22, 23, 24, 25}) {
        RuleRoom room;
        figures(room);
        room.trait(0, t, 5);
        EXPECT_EQ(DamageCaluculate(room.battle, 4, 0, 0, 100, 0, 0, 0).value, 97) << t;
        // Trait 25 normally draws a random spread, so healing has to be ruled out before that draw
        // is made.
        EXPECT_EQ(room.drawsMade(true), 0) << t;
    }
}

// A trait stored at level 0 must count as absent. The attack carries four elements at once so that
// each listed trait would have something to act on if its level were not checked.
TEST(DamageRule, TraitLevelZeroOrMissingDoesNothing) {
    for (int t : {20, 22, 23, 24, 25, 26, 29, 30, 31}) {
        RuleRoom room;
        figures(room);
        // Traits up to 30 in this list sit on the defender, 31 on the attacker.
        room.trait(t <= 30 ? 0 : 4, t, 0);
        EXPECT_EQ(DamageCaluculate(room.battle, 4, 0, 100, 100, 100, 0, kFire | kWater | kOxidation | kReduction).value,
                  80) << t;
    }
}

// The draw is a percentage of the finished damage: 110 turns 40 into 44, and 75 turns it into 30.
// Higher levels lower the range, from 80 to 120 at level 1 down to 70 to 100 at level 5.
TEST(DamageRule, SpreadTraitDrawsItsRangeForTheAttackersSide) {
    const struct {
        int level, draw, lo, hi, expected;
    } cases[] = {
        {1, 110, 80, 120, 44}, {2, 80, 80, 120, 32}, {3, 115, 80, 115, 46}, {4, 75, 75, 105, 30}, {5, 100, 70, 100, 40},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        figures(room);
        room.trait(0, 25, c.level);
        // The trait is on slot 0, yet the draw is the attacker's, so it is scripted for the party.
        room.script(true, {{c.draw, c.lo, c.hi}});
        EXPECT_EQ(DamageCaluculate(room.battle, 4, 0, 100, 0, 100, 0, 0).value, c.expected) << c.level;
        EXPECT_EQ(room.drawsMade(true), 1);
    }
}

// Each level adds 20 points of chance, and a draw equal to the chance still counts: at level 3 a
// draw of 60 cancels the damage and 61 lets all 40 through. At level 5 even 100 is covered, so the
// immunity is certain.
TEST(DamageRule, OxidationImmunityByChance) {
    const struct {
        int level, draw, expected;
    } cases[] = {{1, 20, 0}, {1, 21, 40}, {3, 60, 0}, {3, 61, 40}, {5, 100, 0}};
    for (const auto& c : cases) {
        RuleRoom room;
        figures(room);
        room.trait(0, 30, c.level);
        room.script(true, {{c.draw, 1, 100}});
        EXPECT_EQ(DamageCaluculate(room.battle, 4, 0, 0, 100, 100, 0, kOxidation).value, c.expected)
            << c.level << " " << c.draw;
    }
}

// The bonus is 10 %, 40 to 44, and needs the trait on the attacker and on a standing member of the
// same side. A partner at level 0 does not count, nor does one with 0 HP.
TEST(DamageRule, TeamworkNeedsAStandingPartner) {
    const struct {
        const char* what;
        int partnerLevel;
        bool partnerStands;
        int expected;
    } cases[] = {
        {"partner with the trait", 1, true, 44},
        {"partner without it", 0, true, 40},
        {"partner down", 1, false, 40},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        figures(room);
        room.place(5);
        room.trait(4, 41, 1);
        room.trait(5, 41, c.partnerLevel);
        if (!c.partnerStands) room.setHP(5, 0);
        EXPECT_EQ(DamageCaluculate(room.battle, 4, 0, 100, 0, 100, 0, 0).value, c.expected) << c.what;
    }
}

// The flag follows the attacker's state 38, not its effect: this attack has no magic part to
// strengthen, and the use is reported all the same.
TEST(DamageRule, ReportsTheUseOfATP) {
    RuleRoom room;
    figures(room);
    EXPECT_FALSE(DamageCaluculate(room.battle, 4, 0, 100, 0, 100, 0, 0).usedATP);
    room.buff(4, 38) = 5;
    EXPECT_TRUE(DamageCaluculate(room.battle, 4, 0, 100, 0, 100, 0, 0).usedATP);
}

}  // namespace
