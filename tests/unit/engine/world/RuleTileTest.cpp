/*
 * Checks how rule tiles pick their picture from the cells around them, and how variants of a tile
 * join with the tile they were made from. Family builds the tiles most tests use: a ChildRuleTile
 * with two variants and a plain RuleTile with one, all under the same rule. The tests look at the
 * rules a variant carries, then at RuleMatch for single pairs, then at displayAt on a real map.
 * The last test covers the text form of a rule.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/tilemap/ChildRuleTile.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/Tilemap.h"

namespace {

using N = RuleTile::Neighbor;

// Returns the eight neighbours in reading order, row by row without the centre. The output number
// is dropped, because Family sets the output tile itself. A parse error marks the test as failed
// but doesn't stop it, since ASSERT can't be used in a function that returns a value.
std::array<int, 8> parsed(const char* text) {
    std::array<int, 8> n{};
    int out = -1;
    std::string err;
    EXPECT_TRUE(RuleTile::parseRule(text, n, out, err)) << text << ": " << err;
    return n;
}

struct Family {
    // Makes the tiles that the members below point to, so it must stay declared first.
    TileSet set{"walls"};
    Tile* plain = set.make<Tile>(-1, "plain", TileImage{});
    Tile* joined = set.make<Tile>(-1, "joined", TileImage{});
    Tile* joinedVariant = set.make<Tile>(-1, "joinedVariant", TileImage{});
    ChildRuleTile* base = set.make<ChildRuleTile>(-1, "base", TileImage{});
    RuleTile* variant = nullptr;
    RuleTile* sibling = nullptr;
    RuleTile* plainBase = set.make<RuleTile>(-1, "plainBase", TileImage{});
    RuleTile* plainVariant = nullptr;

    Family() {
        // Joined on both sides -> "joined"; variants show "joinedVariant" instead.
        RuleTile::Rule r;
        // Asks for "This" on the left and the right and leaves the other six cells open: {0, 0, 0,
        // 1, 1, 0, 0, 0}.
        r.neighbors = parsed(".../1x1/... -> 1");
        r.output = joined;
        // The rules are set before any variant is made, so there is a rule for the variants to
        // carry.
        base->setRules({r});
        plainBase->setRules({r});
        // The pair swaps the output "joined" for "joinedVariant" in this variant. The sibling
        // below gets no pairs and keeps "joined".
        variant = static_cast<RuleTile*>(set.add(base->makeVariant("variant", {}, {{joined, joinedVariant}})));
        sibling = static_cast<RuleTile*>(set.add(base->makeVariant("sibling", {}, {})));
        plainVariant = static_cast<RuleTile*>(set.add(plainBase->makeVariant("plainVariant", {}, {})));
    }
};

TEST(RuleTileTest, VariantsKeepTheirBaseKindAndRules) {
    Family f;
    EXPECT_NE(dynamic_cast<ChildRuleTile*>(f.variant), nullptr) << "a variant is made of its base's kind";
    EXPECT_EQ(f.variant->overrideBase(), f.base);
    EXPECT_EQ(f.base->overrideBase(), nullptr);
    ASSERT_EQ(f.variant->rules().size(), 1u);
    EXPECT_EQ(f.variant->rules()[0].output, f.joinedVariant);
    EXPECT_EQ(f.sibling->rules()[0].output, f.joined) << "outputs without an override stay the base's";
    EXPECT_EQ(f.base->rules()[0].output, f.joined) << "making a variant leaves the base alone";
}

TEST(RuleTileTest, ChildRuleMatchJoinsVariantsWithTheirBase) {
    Family f;
    struct Case {
        const RuleTile* self;
        int neighbor;
        const Tile* other;
        bool match;
        const char* why;
    };
    // "This" holds between a child rule tile and itself, its base or its own variants, but not
    // between two variants of one base. "NotThis" compares only the tile itself, so for a base
    // next to its variant both tests hold.
    const Case cases[] = {
        {f.base, N::This, f.base, true, "same tile"},
        {f.base, N::This, f.variant, true, "a variant of this tile"},
        {f.variant, N::This, f.base, true, "this variant's base"},
        {f.variant, N::This, f.variant, true, "the same variant"},
        {f.variant, N::This, f.sibling, false, "another variant: its base is not this tile"},
        {f.base, N::This, f.plain, false, "an unrelated tile"},
        {f.variant, N::This, f.plain, false, "an unrelated tile next to a variant"},
        {f.base, N::This, nullptr, false, "an empty cell"},
        {f.base, N::This, f.plainVariant, false, "a variant of another base"},
        {f.base, N::NotThis, f.variant, true, "NotThis stays the plain test"},
        {f.base, N::NotThis, f.base, false, "NotThis of the same tile"},
        {f.base, N::NotThis, nullptr, true, "NotThis of an empty cell"},
        {f.plainBase, N::This, f.plainVariant, false, "a plain rule tile does not join its variants"},
        {f.plainVariant, N::This, f.plainBase, false, "nor a plain variant its base"},
        {f.plainBase, N::This, f.plainBase, true, "plain same tile"},
    };
    for (const Case& k : cases) EXPECT_EQ(k.self->RuleMatch(k.neighbor, k.other), k.match) << k.why;
}

TEST(RuleTileTest, PictureFollowsNeighboursAndOverrides) {
    Family f;
    World world;
    GameObject* o = world.createObject("Ground3");
    Tilemap& map = o->addComponent<Tilemap>();
    // base | variant | base on one row: each inner neighbour counts as "This".
    map.setTile({-1, 0, 0}, f.base);
    map.setTile({0, 0, 0}, f.variant);
    map.setTile({1, 0, 0}, f.base);
    map.setTile({2, 0, 0}, f.base);
    // displayAt returns a reference, so the addresses are compared: it must be that very tile and
    // not an equal one.
    EXPECT_EQ(&f.variant->displayAt(map, {0, 0, 0}), f.joinedVariant) << "variant between two bases: override picture";
    EXPECT_EQ(&f.base->displayAt(map, {1, 0, 0}), f.joined) << "base between a variant and a base";
    // Cell -2 is empty, so the left "This" fails, no rule applies and the tile shows itself.
    EXPECT_EQ(&f.base->displayAt(map, {-1, 0, 0}), f.base) << "open on the left: its own picture";

    map.setTile({3, 0, 0}, f.base);
    // The sibling now stands between the bases in cells 1 and 3, and the base in cell 1 stands
    // between two different variants.
    map.setTile({2, 0, 0}, f.sibling);
    EXPECT_EQ(&f.sibling->displayAt(map, {2, 0, 0}), f.joined);
    EXPECT_EQ(&f.base->displayAt(map, {1, 0, 0}), f.joined) << "a base joins every variant of it";
    map.setTile({1, 0, 0}, f.variant);
    // The left neighbour is now the other variant. The base on the right still matches, but the
    // rule needs both sides.
    EXPECT_EQ(&f.sibling->displayAt(map, {2, 0, 0}), f.sibling)
        << "two different variants side by side do not join";

    // Neighbours are read at the same depth only.
    map.setTile({5, 5, 1}, f.base);
    map.setTile({4, 5, 0}, f.base);
    map.setTile({6, 5, 0}, f.base);
    EXPECT_EQ(&f.base->displayAt(map, {5, 5, 1}), f.base);
}

TEST(RuleTileTest, RuleTextParsing) {
    struct Case {
        const char* text;
        bool ok;
        std::array<int, 8> neighbors;
        int output;
    };
    // Spaces around the separators are allowed, and the centre may hold any of the marks used
    // here, even a 3. A 3 in an outer cell, a short row, a missing arrow, and an output that is no
    // number or too large are refused.
    const Case cases[] = {
        {".1./2x2/.1. -> 12", true, {0, 1, 0, 2, 2, 0, 1, 0}, 12},
        {"111 / 1.1 / 222 ->3", true, {1, 1, 1, 1, 1, 2, 2, 2}, 3},
        {"1.1/.../... -> 0", true, {1, 0, 1, 0, 0, 0, 0, 0}, 0},
        {"1.1/.../.. -> 0", false, {}, 0},
        {"1.1/.../... 0", false, {}, 0},
        {"1.1/.3./... -> 0", true, {1, 0, 1, 0, 0, 0, 0, 0}, 0},
        {"1.1/.../..3 -> 0", false, {}, 0},
        {"1.1/.../... -> x", false, {}, 0},
        {"1.1/.../... -> 9999999", false, {}, 0},
    };
    for (const Case& k : cases) {
        std::array<int, 8> n{};
        // Starts at -1, which no case expects, so an output that was never written can't pass for
        // 0.
        int out = -1;
        std::string err;
        const bool ok = RuleTile::parseRule(k.text, n, out, err);
        EXPECT_EQ(ok, k.ok) << k.text;
        // The values are compared only when the text was rightly accepted; a wrong verdict has
        // already been reported above.
        if (ok && k.ok) {
            EXPECT_EQ(n, k.neighbors) << k.text;
            EXPECT_EQ(out, k.output) << k.text;
        }
        if (!ok) {
            EXPECT_FALSE(err.empty()) << k.text;
        }
    }
}

}  // namespace
