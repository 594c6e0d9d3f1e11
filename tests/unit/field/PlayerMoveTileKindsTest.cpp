/*
 * Checks classifyTile against a table of tile names, each with the sound and the effect it must
 * give, compared as a whole TileKind. The table walks through the rule sets with the ends of their
 * ranges; the tests after it settle how many parts of a name count, which rule wins when two could
 * match, and what a malformed number does. Names go straight into the function, so no world or map
 * is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "field/TileKinds.h"

namespace {

// Shorthand for the table. Up and Down stand for slopes and bring footprints with them, so a row
// needs just one effect.
enum Effect { None, Ladder, Prints, Ice, Up, Down };

// The effect defaults to None, so a row that only sounds lists the name and the number; -1 is
// silence.
struct Case {
    const char* name;
    int sound;
    Effect effect = None;
};

// Spells out the full result for a row, so an effect that appears where none is expected fails as
// surely as a missing one. badChip keeps its default, as no name in the table has a malformed
// number.
TileKind expected(const Case& c) {
    TileKind k;
    k.sound = c.sound;
    k.ladder = c.effect == Ladder;
    // Slopes keep prints like flat snow: s_snow02_54 expects sound 3, footprints and a steep of 1,
    // and s_snow02_56 the same with -1.
    k.footprints = c.effect == Prints || c.effect == Up || c.effect == Down;
    k.ice = c.effect == Ice;
    k.steep = c.effect == Up ? 1.0f : c.effect == Down ? -1.0f : 0.0f;
    return k;
}

// Every rule set, with the ends of its ranges and a chip just outside them.
const Case kCases[] = {
    // village ("*_mura_N")
    {"v_mura_0", 2}, {"v_mura_1", 2}, {"v_mura_2", 0}, {"v_mura_3", 0}, {"v_mura_4", -1},
    {"v_mura_41", 0}, {"v_mura_44", 0}, {"v_mura_45", -1}, {"v_mura_70", 2}, {"v_mura_75", 2},
    {"v_mura_76", -1}, {"v_mura_78", 2}, {"v_mura_79", -1}, {"v_mura_80", 2}, {"v_mura_86", 2},
    {"v_mura_88", 2}, {"v_mura_83", 0}, {"v_mura_102", 3}, {"v_mura_105", 3}, {"v_mura_106", -1},
    {"v_mura_110", 3}, {"v_mura_118", 3}, {"v_mura_119", -1},
    // forest ("forest2_N": the number is the second part)
    {"forest2_79", 4}, {"forest2_87", 4}, {"forest2_88", -1}, {"forest2_89", 4}, {"forest2_91", 4},
    {"forest2_95", 4}, {"forest2_97", 4}, {"forest2_99", 4}, {"forest2_100", -1}, {"forest2_0", -1},
    // town
    {"a_town_4", 4}, {"a_town_3", -1},
    // cave, with its two ladder chips
    {"c_cave_1", 2}, {"c_cave_3", 2}, {"c_cave_4", -1}, {"c_cave_8", 2}, {"c_cave_12", 2},
    {"c_cave_16", 2}, {"c_cave_17", -1}, {"c_cave_18", 2}, {"c_cave_20", 2}, {"c_cave_24", 2},
    {"c_cave_26", 2}, {"c_cave_55", 4}, {"c_cave_69", 4}, {"c_cave_30", -1, Ladder},
    {"c_cave_38", -1, Ladder}, {"c_cave_31", -1},
    // sand of the "m" family only
    {"m_sand_0", 3, Prints}, {"m_sand_7", 3, Prints}, {"m_sand_8", 3, Prints}, {"m_sand_11", 3, Prints},
    {"m_sand_15", 3, Prints}, {"m_sand_19", 3, Prints}, {"m_sand_23", 3, Prints}, {"m_sand_26", 3, Prints},
    {"m_sand_1", -1}, {"m_sand_2", 0}, {"m_sand_27", 0}, {"m_sand_42", 0}, {"m_sand_43", 0},
    {"m_sand_47", 0}, {"m_sand_51", 0}, {"m_sand_55", 0}, {"m_sand_57", 0}, {"m_sand_63", 0},
    {"m_sand_65", 0}, {"m_sand_66", -1}, {"x_sand_8", -1},
    // town variants and castles by their first part
    {"townMack_0", 0}, {"townMack_27", 0}, {"townMack_51", 0}, {"townMack_77", 0}, {"townMack_1", -1},
    {"castle_5", 0}, {"castle_7", 0}, {"castle_8", -1},
    // snow town
    {"snowtown_0", 3, Prints}, {"snowtown_46", 3, Prints}, {"snowtown_48", 3, Prints},
    {"snowtown_54", 3, Prints}, {"snowtown_59", 3, Prints}, {"snowtown_62", 3, Prints},
    {"snowtown_66", 3, Prints}, {"snowtown_3", 4}, {"snowtown_41", 4}, {"snowtown_43", 4},
    {"snowtown_44", -1},
    // snow slopes
    {"s_snow02_54", 3, Up}, {"s_snow02_55", 3, Up}, {"s_snow02_62", 3, Up}, {"s_snow02_56", 3, Down},
    {"s_snow02_57", 3, Down}, {"s_snow02_65", 3, Down}, {"s_snow02_58", -1},
    // ice cave (its floor is not slippery)
    {"i_icecave_1", 0}, {"i_icecave_5", 0}, {"i_icecave_9", 0}, {"i_icecave_13", 0}, {"i_icecave_17", 0},
    {"i_icecave_21", 0}, {"i_icecave_23", 0}, {"i_icecave_10", -1},
    // volcano
    {"v_volc_0", 2}, {"v_volc_1", 2}, {"v_volc_5", 2}, {"v_volc_17", 2}, {"v_volc_21", 2},
    {"v_volc_23", 2}, {"v_volc_40", 0}, {"v_volc_2", -1},
    // skeleton cave
    {"k_skelcave_0", 2}, {"k_skelcave_4", 2}, {"k_skelcave_6", 2}, {"k_skelcave_12", 2},
    {"k_skelcave_14", 2}, {"k_skelcave_20", 2}, {"k_skelcave_24", 2}, {"k_skelcave_31", 2},
    {"k_skelcave_32", 2}, {"k_skelcave_33", -1},
    // woods
    {"w_mori2_1", 2}, {"w_mori2_3", 2}, {"w_mori2_7", 2}, {"w_mori2_9", 2}, {"w_mori2_15", 2},
    {"w_mori2_17", 2}, {"w_mori2_23", 2}, {"w_mori2_25", 2}, {"w_mori2_118", 2}, {"w_mori2_34", 0},
    {"w_mori2_2", -1},
    // sanctuary
    {"s_sanc_0", 0}, {"s_sanc_2", 0}, {"s_sanc_58", 0}, {"s_sanc_60", 0}, {"s_sanc_1", -1},
    // whole names
    {"t_sand", 2}, {"t_cave03", 2}, {"t_cave05", 2}, {"t_dang01", 2}, {"t_dang02", 2}, {"t_dang03", 2},
    {"snow02", 2}, {"t_town01", 0}, {"t_sanc02", 0}, {"snow03", 0}, {"t_fairy02", 1},
    {"t_snow01", 5, Ice}, {"ice", 5, Ice},
    // nothing
    {"grass", -1}, {"t_cave04", -1}, {"", -1}, {"forest2", -1}, {"Ice", -1}, {"hasuChip_0", -1},
};

TEST(TileKinds, EveryRuleSetGivesItsSoundsAndEffects) {
    for (const Case& c : kCases) {
        // Puts the tile name into a failure message, since all rows share one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classifyTile(c.name), expected(c));
    }
}

TEST(TileKinds, OnlyTheFirstThreePartsCount) {
    // The fourth part is dropped, so the number is still 8 and the sand keeps its sound and its
    // prints.
    EXPECT_EQ(classifyTile("m_sand_8_extra").sound, 3);
    EXPECT_TRUE(classifyTile("m_sand_8_extra").footprints);
    // Here the number is the second part, 79. The third part is not a number, and that must not
    // matter.
    EXPECT_EQ(classifyTile("forest2_79_x").sound, 4);
}

// In castle_mura_0 the village rule reads chip 0 and gives 2. In forest2_cave_1 the forest rule
// takes the second part as its number; "cave" is none, so the tile is bad, although the cave rule
// would have given 2 for chip 1.
TEST(TileKinds, EarlierRulesWinOverLaterOnes) {
    // First part "castle" would be rule set 6, but the second part "mura" is checked first.
    EXPECT_EQ(classifyTile("castle_mura_0").sound, 2);
    // "forest2" is tested before "cave" in the second part.
    EXPECT_EQ(classifyTile("forest2_cave_1"), TileKind{.badChip = true});
}

TEST(TileKinds, ANumberPartThatIsNoNumberIsReportedAndSilent) {
    // Each name breaks the number in its own way: a letter, an empty part, a part that is absent,
    // letters after the digits, a space before them, and a value too large for a 32-bit int, whose
    // limit is 2147483647.
    for (const char* name : {"m_sand_x", "m_sand_", "m_sand", "v_mura_8a", "forest2_", "c_cave_ 8", "m_sand_9999999999"}) {
        SCOPED_TRACE(name);
        const TileKind k = classifyTile(name);
        EXPECT_TRUE(k.badChip);
        EXPECT_EQ(k.sound, -1);
        // Sand brings prints and some cave chips are ladders, but a name with a bad number gets no
        // effect from its family.
        EXPECT_FALSE(k.footprints || k.ladder || k.ice);
    }
    EXPECT_FALSE(classifyTile("t_sand").badChip) << "a whole-name tile has no number part";
}

}  // namespace
