/*
 * Checks random encounters from the player's position to the battle that is asked for. A layout
 * number and a position give a zone, the zone's weights give a group size and its enemies, and the
 * result is written to entry 14 of BattleDB.EnemyGroup, whose index is returned, or -1 when there
 * is no battle. Encount::main then fills SysDB and hands over to the field controller. The tests
 * enter this chain at different depths, and those on chance use a fixed seed.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "data/BattleDB.h"
#include "data/FlagDatas.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/Encount.h"
#include "field/EncountZones.h"
#include "field/GameController.h"
#include "field/PlaySE.h"

namespace {

TEST(EncountZones, LayoutsPlaceTheirZonesByThePlayersPosition) {
    struct Case {
        int map;
        Vec2 at;
        int zone;
    };
    // Many cases sit on either side of an edge. In layout 4, y 52.9 is zone 10 while 53 and 99.9
    // are zone 11 and 100 is none, so there the lower edge belongs to the zone and the upper does
    // not. Layout 6 shows a zone bounded in both directions: moving either coordinate from -30 to
    // -29 leaves zone 18 for 14. An unknown layout gives -1.
    const Case cases[] = {
        {0, {0, 60}, 0},      {0, {50, 30}, 1},     {0, {0, -40}, -1},    {0, {32, 61}, 0},
        {0, {32, 60}, 1},     {0, {-50, 26}, 1},     {0, {-50, 31}, 0},    {0, {0, 25}, 1},      {0, {-40, 20}, 2},
        {0, {0, 8}, 2},       {0, {0, -30}, 2},     {0, {0, -31}, -1},
        {1, {-60, -50}, 17},  {1, {-50, -50}, 4},   {1, {-60, -42}, 4},   {1, {0, 0}, 3},
        {1, {0, -4.5f}, 4},   {1, {100, 18.5f}, 4},  {1, {100, 18.7f}, 3},
        {2, {-50, 40}, 5},    {2, {-47, 40}, -1},   {2, {-100, 0}, 6},    {2, {-70, 0}, 6},
        {2, {-70, -30}, -1},  {2, {-100, -30}, 6},  {2, {-70, 34}, -1},   {2, {0, 0}, -1},
        {3, {0, 0}, 7},       {3, {-70, 0}, 8},     {3, {-80, 39}, 8},    {3, {-80, 40}, 9},
        {4, {0, 52.9f}, 10},  {4, {0, 53}, 11},     {4, {0, 99.9f}, 11},  {4, {0, 100}, -1},
        {5, {0, 41}, -1},     {5, {0, 42}, 12},     {5, {-69, 102}, 12},  {5, {-69, 103}, 13},
        {5, {-70, 82}, 12},   {5, {-70, 83}, 13},
        {6, {-30, -30}, 18},  {6, {-29, -30}, 14},  {6, {-30, -29}, 14},
        {7, {0, 6}, -1},      {7, {0, 7}, 15},      {7, {0, 87.9f}, 15},  {7, {0, 88}, 16},
        {8, {0, 0}, -1},      {-1, {0, 60}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encounterZoneAt(c.map, c.at), c.zone) << "layout " << c.map << " at " << c.at.x << ", " << c.at.y;
}

TEST(EncountZones, EveryZoneHasAWeightPerEnemyAndEnemiesOfTheEncounterRange) {
    for (int z = 0; z < kEncounterZoneCount; ++z) {
        const EncounterZone* zone = encounterZone(z);
        ASSERT_NE(zone, nullptr) << z;
        // Weights are matched to enemies by position, so the two lists must be equally long. The
        // sum of the group weights must be above 0, or no group size could be drawn.
        EXPECT_EQ(zone->enemies.size(), zone->weights.size()) << z;
        int groups = 0;
        for (int w : zone->groupWeights) groups += w;
        EXPECT_GT(groups, 0) << z;
        for (int id : zone->enemies) {
            EXPECT_TRUE((id >= 17 && id <= 55) || id == 58 || (id >= 61 && id <= 65)) << "zone " << z << ": " << id;
        }
    }
    EXPECT_EQ(encounterZone(19), nullptr);
    EXPECT_EQ(encounterZone(-1), nullptr);
    EXPECT_EQ(encounterZone(8)->background, 10);
    EXPECT_EQ(encounterZone(17)->neededEvent, 26);
}

// A map's "Grid" with its encounters and the field controller, the player placed
// by each test. The battle is asked for but never loads (no scene file here).
struct EncountTest : ::testing::Test {
    World world;
    BattleDB battle;
    FlagDatas flags;
    GameObject* player = nullptr;
    GameController* gc = nullptr;
    Encount* enc = nullptr;

    // The fixed seed makes the draws repeatable, and the error count is cleared because it is
    // shared by the whole program. The group table starts with zeros, which are not the -1 of an
    // empty slot, so an untouched entry can be told from a drawn one.
    void SetUp() override {
        SysDB.reset();
        Random::global().reseed(2024);
        resetContentErrorCount();
        world.makeCurrent();
        world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES "/field");
        battle.EnemyGroup.assign(20, {0.0f, 0.0f, 0.0f, 0.0f});
        flags.Event.assign(40, 0);
        world.services().add("BattleDB", &battle);
        world.services().add("FlagDatas", &flags);
        Scene* camera = world.scenes().createScene("MainCamera");
        player = world.createObject("Player", camera);
        GameObject* controller = world.createObject("GameController", camera);
        controller->addComponent<PlaySE>();
        gc = &controller->addComponent<GameController>();
        Scene* map = world.scenes().createScene("Route");
        enc = &world.createObject("Grid", map)->addComponent<Encount>();
        enc->BGM = 4;
        enc->Back = 3;
        world.scenes().setActiveScene(map);
    }
    void TearDown() override { SysDB.reset(); }

    void at(Vec2 p) { player->setPosition(Vec3(p)); }
    std::array<float, 4> group() const { return battle.EnemyGroup[14]; }
    // Counts the filled slots; an empty one holds -1, while 0 would count as an enemy.
    static int members(const std::array<float, 4>& g) {
        int n = 0;
        for (float id : g) n += id >= 0.0f ? 1 : 0;
        return n;
    }
};

TEST_F(EncountTest, AZoneBattleSetsTheNextBattleAndStartsTheTransition) {
    enc->MapNum = 0;
    at({0, 60});
    enc->main();
    EXPECT_TRUE(SysDB.battleFlag) << "the field controller took over";
    EXPECT_EQ(SysDB.Enemy, 14);
    EXPECT_EQ(SysDB.Battle, 0);
    EXPECT_EQ(SysDB.BGM, 4);
    EXPECT_EQ(SysDB.Back, 3);
    EXPECT_EQ(SysDB.SE, -1);
}

// In layout 3 the point (-80, 0) is zone 8, whose background 10 replaces the 3 set on the map. At
// (0, 0) the zone is 7, so backChange must return to -1, or the earlier override would carry into
// the next battle.
TEST_F(EncountTest, ZoneEightForcesItsBackgroundWhateverTheMapSays) {
    enc->MapNum = 3;
    at({-80, 0});
    enc->main();
    EXPECT_EQ(SysDB.Back, 10);
    EXPECT_EQ(enc->backChange, 10);
    at({0, 0});
    EXPECT_EQ(enc->enemy(3), 14);
    EXPECT_EQ(enc->backChange, -1) << "the override is decided anew for every battle";
}

TEST_F(EncountTest, NoZoneNoBattleAndNothingChanges) {
    for (auto [map, p] : {std::pair{0, Vec2{0, -40}}, std::pair{8, Vec2{0, 0}}, std::pair{-1, Vec2{0, 60}}}) {
        enc->MapNum = map;
        at(p);
        // The entry is zeroed before each case, so a draw made before the zone was checked would
        // show up in it.
        battle.EnemyGroup[14] = {0, 0, 0, 0};
        enc->main();
        EXPECT_FALSE(SysDB.battleFlag) << map;
        EXPECT_EQ(SysDB.Enemy, 0) << map;
        EXPECT_EQ(group(), (std::array<float, 4>{0, 0, 0, 0})) << map;
    }
}

TEST_F(EncountTest, WithoutTheFieldControllerThereIsNoBattle) {
    world.destroy(&gc->gameObject());
    // An object handed to destroy is removed at the end of the frame, so that end is forced here
    // and main no longer finds the controller. The gc pointer is dead from then on. Enemy must
    // still be 0, so nothing may be stored before the controller is found.
    world.endOfFrame();
    enc->MapNum = 0;
    at({0, 60});
    enc->main();
    EXPECT_FALSE(SysDB.battleFlag);
    EXPECT_EQ(SysDB.Enemy, 0);
}

TEST_F(EncountTest, ZoneSeventeenWaitsForItsStoryFlag) {
    enc->MapNum = 1;
    at({-60, -50});
    enc->main();
    EXPECT_FALSE(SysDB.battleFlag) << "flag 26 still 0";
    // The zone around this one is 4, and it would have a group to send. A locked zone has to end
    // the search with -1 instead of handing over to it.
    EXPECT_EQ(enc->enemy(1), -1) << "and no fall-through to the zones around it";
    flags.Event[26] = 1;
    enc->main();
    EXPECT_TRUE(SysDB.battleFlag);
    const auto g = group();
    EXPECT_EQ(g[1], 58.0f);
    EXPECT_EQ(g[3], -1.0f);
}

TEST_F(EncountTest, ZoneZeroAlwaysSendsOneEnemyToTheSecondSlot) {
    enc->MapNum = 0;
    at({0, 60});
    // Calling enemy directly draws a group without starting a battle, so it can be repeated. Two
    // hundred draws give a wrong size or enemy many chances to appear.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(enc->enemy(0), 14);
        const auto g = group();
        EXPECT_EQ(g[0], -1.0f);
        EXPECT_TRUE(g[1] == 17.0f || g[1] == 18.0f || g[1] == 19.0f) << g[1];
        EXPECT_EQ(g[2], -1.0f);
        EXPECT_EQ(g[3], -1.0f);
    }
}

// The size decides which slots are used: one enemy goes to slot 1, two to slots 1 and 2, three to
// slots 0 to 2, and four fill the row. A single weight of 1 forces the size, and both enemies may
// be drawn more than once.
TEST_F(EncountTest, GroupsFillTheSlotsByTheirSize) {
    struct Case {
        std::array<int, 4> sizes;  // weights that force one size
        std::array<bool, 4> filled;
    };
    const int ene[] = {40, 41};
    const int par[] = {1, 1};
    for (const Case& c : {Case{{1, 0, 0, 0}, {false, true, false, false}}, Case{{0, 1, 0, 0}, {false, true, true, false}},
                          Case{{0, 0, 1, 0}, {true, true, true, false}}, Case{{0, 0, 0, 1}, {true, true, true, true}}}) {
        ASSERT_EQ(enc->randomNum(ene, par, c.sizes), 14);
        const auto g = group();
        for (size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(g[s] >= 0.0f, c.filled[s]) << "slot " << s;
            if (c.filled[s]) EXPECT_TRUE(g[s] == 40.0f || g[s] == 41.0f);
            else EXPECT_EQ(g[s], -1.0f);
        }
    }
}

// A -1 ends the list, so the 30 behind it must not be drawn. Both calls return -1 and leave the
// zeros in the entry as they were.
TEST_F(EncountTest, AnEmptyOrEndedEnemyListDrawsNothing) {
    const int none[] = {-1, 30};
    const int par[] = {1, 1};
    battle.EnemyGroup[14] = {0, 0, 0, 0};
    EXPECT_EQ(enc->randomNum({}, {}, {1, 0, 0, 0}), -1);
    EXPECT_EQ(enc->randomNum(none, par, {1, 0, 0, 0}), -1);
    EXPECT_EQ(group(), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(EncountTest, ZoneTenGroupsAreTwoThreeOrFourInOneFourFour) {
    std::map<int, int> sizes;
    const int draws = 9000;
    for (int i = 0; i < draws; ++i) {
        ASSERT_EQ(enc->enemyNum(10), 14);
        ++sizes[members(group())];
    }
    EXPECT_EQ(sizes[1], 0) << "zone 10 never sends a lone enemy";
    // The weights 1, 4 and 4 out of 9 give about 1000, 4000 and 4000 of the 9000 draws. The
    // margins are roughly four standard deviations, about 30 for the pairs and 47 for the larger
    // groups.
    EXPECT_NEAR(sizes[2], draws / 9, 120);
    EXPECT_NEAR(sizes[3], draws * 4 / 9, 200);
    EXPECT_NEAR(sizes[4], draws * 4 / 9, 200);
}

TEST_F(EncountTest, ZoneFourDrawsItsRareEnemyOnceInTwentySix) {
    int members = 0;
    int rare = 0;
    for (int i = 0; i < 6000; ++i) {
        ASSERT_EQ(enc->enemyNum(4), 14);
        for (float id : group()) {
            if (id < 0.0f) continue;
            ++members;
            rare += id == 26.0f ? 1 : 0;
        }
    }
    // The rate holds for each enemy and not for each group, so the count of filled slots is the
    // base. The margin is four times the square root of the expected number: 2600 enemies would
    // mean 100 rare ones, give or take 40.
    const double expected = members / 26.0;
    EXPECT_NEAR(rare, expected, 4.0 * std::sqrt(expected));
    EXPECT_GT(rare, 0);
}

// Five entries leave no index 14. The draw must grow the table to 15, report this once as a
// content error, and still store its group in the new entry.
TEST_F(EncountTest, ATooShortGroupTableIsReportedAndGrown) {
    battle.EnemyGroup.resize(5);
    EXPECT_EQ(enc->enemyNum(0), 14);
    EXPECT_EQ(contentErrorCount(), 1);
    ASSERT_EQ(battle.EnemyGroup.size(), 15u);
    EXPECT_GE(battle.EnemyGroup[14][1], 17.0f);
}

}  // namespace
