/*
 * Calls Resister with an id and two switches on a small hand-built species table and checks which
 * flag vectors change. The flag to raise is found through the species' FileNum, not its id, and a
 * flag once raised stays up, so each case starts from a new table.
 */
#include <gtest/gtest.h>

#include "data/MonsterStates.h"

namespace {
// Species 1-4; species 2 sits at file position 3, species 4 points outside the file.
MonsterStates fileOfFour() {
    MonsterStates m;
    // Index 0 is a filler, so an id can serve directly as an index.
    m.MonsterDataList.resize(5);
    m.MonsterDataList[0].FileNum = 0;
    m.MonsterDataList[1].FileNum = 1;
    m.MonsterDataList[2].FileNum = 3;
    m.MonsterDataList[3].FileNum = 2;
    m.MonsterDataList[4].FileNum = 99;
    // The inverse of FileNum: position 3 holds species 2, so mixing up id and position would raise
    // the wrong flag.
    m.MonsterFile = {0, 1, 3, 2};
    m.FileFlag.assign(4, false);
    m.GetFlag.assign(4, false);
    m.RegistFlag.assign(4, false);
    return m;
}

struct ResisterCase {
    int id;
    bool file;
    bool get;
    std::vector<bool> fileFlag;
    std::vector<bool> getFlag;
};

class Resister : public ::testing::TestWithParam<ResisterCase> {};

TEST_P(Resister, RaisesTheFlagsOfTheSpeciesPosition) {
    MonsterStates m = fileOfFour();
    const auto& c = GetParam();

    m.Resister(c.id, c.file, c.get);

    EXPECT_EQ(m.FileFlag, c.fileFlag);
    EXPECT_EQ(m.GetFlag, c.getFlag);
    EXPECT_EQ(m.RegistFlag, std::vector<bool>(4, false));
}

const std::vector<bool> none(4, false);
const std::vector<bool> at3 = {false, false, false, true};

// Ids 0, -1 and 5 name no row and id 4 has FileNum 99, so these four cases must leave every flag
// down.
INSTANTIATE_TEST_SUITE_P(Cases, Resister,
                         ::testing::Values(ResisterCase{0, true, true, none, none},
                                           ResisterCase{-1, true, true, none, none},
                                           ResisterCase{2, true, false, at3, none},
                                           ResisterCase{2, false, true, none, at3},
                                           ResisterCase{2, true, true, at3, at3},
                                           ResisterCase{5, true, true, none, none},
                                           ResisterCase{4, true, true, none, none}));

TEST(ResisterFlags, AreNeverCleared) {
    MonsterStates m = fileOfFour();
    m.Resister(2, true, true);
    m.Resister(2, false, false);
    EXPECT_TRUE(m.FileFlag[3]);
    EXPECT_TRUE(m.GetFlag[3]);
}
}  // namespace
