/*
 * Builds preview texts from hand-written stores and compares them with the exact strings expected.
 * previewLevel pads a single number, while makeSavePreview follows the party slots to the stored
 * entries and takes species and place names from the databases.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/SavePreview.h"

namespace {
struct LevelCase {
    int level;
    const char* shown;
};

class PreviewLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(PreviewLevel, IsRightAlignedToThreePlaces) { EXPECT_EQ(previewLevel(GetParam().level), GetParam().shown); }

// 7 gets two spaces and 45 one; 1000 exceeds the three places and is shown in full, not cut.
INSTANTIATE_TEST_SUITE_P(Levels, PreviewLevel,
                         ::testing::Values(LevelCase{7, "Level.  7"}, LevelCase{45, "Level. 45"},
                                           LevelCase{100, "Level.100"}, LevelCase{1000, "Level.1000"}));

TEST(SavePreview, EmptyStoreShowsNothingSaved) {
    const GameDatabases db = smallGame();
    MemoryStore store;
    // Money alone does not count as a save.
    store.setInt("Money", 500);

    const SavePreview p = makeSavePreview(store, db.saveDatas, db.monsterStates);

    EXPECT_EQ(p.otherData, "セーブデータ\n\n なし");
    EXPECT_EQ(p.monsterName, "");
    EXPECT_EQ(p.monsterLevel, "");
}

TEST(SavePreview, ShowsNameMoneyPlaceAndTheOccupiedSlots) {
    const GameDatabases db = smallGame();
    MemoryStore store;
    store.setString("PlayerName", "ミナ");
    store.setInt("Money", 1200);
    store.setString("SceneName", "Forest1");
    store.setInt("AllyParty0", 0);
    store.setInt("AllyParty1", -1);
    store.setInt("AllyParty2", 2);
    store.setInt("AllyParty3", -1);
    store.setInt("AllyStates0ID", 8);
    store.setInt("AllyStates0Level", 7);
    // Entry 1 is occupied but no party slot points to it, so neither its name nor its level may
    // appear.
    store.setInt("AllyStates1ID", 1);
    store.setInt("AllyStates1Level", 99);
    store.setInt("AllyStates2ID", 1);
    store.setInt("AllyStates2Level", 100);

    const SavePreview p = makeSavePreview(store, db.saveDatas, db.monsterStates);

    EXPECT_EQ(p.otherData, "セーブデータ\n\n名前：ミナ\n所持金：1200G\n場所：森");
    // Each party slot gives one line, blank when the slot is -1, so names and levels stay level
    // with each other.
    EXPECT_EQ(p.monsterName, "二酸化炭素\n\n水\n\n");
    EXPECT_EQ(p.monsterLevel, "Level.  7\n\nLevel.100\n\n");
}

TEST(SavePreview, UnknownMapAndSpeciesShowNoPlaceAndNoName) {
    const GameDatabases db = smallGame();
    MemoryStore store;
    store.setString("PlayerName", "ミナ");
    store.setString("SceneName", "Nowhere");
    store.setInt("AllyParty0", 0);
    store.setInt("AllyStates0ID", 5000);
    store.setInt("AllyStates0Level", 45);

    const SavePreview p = makeSavePreview(store, db.saveDatas, db.monsterStates);

    EXPECT_EQ(p.otherData, "セーブデータ\n\n名前：ミナ\n所持金：0G\n");
    // ID 5000 has no species, so its name line is blank while its level 45 is still shown.
    EXPECT_EQ(p.monsterName, "\n\n\n\n");
    // Missing party keys read 0: the slot counts as occupied, as the keys say.
    EXPECT_EQ(p.monsterLevel, "Level. 45\nLevel.  0\nLevel.  0\nLevel.  0\n");
}
}  // namespace
