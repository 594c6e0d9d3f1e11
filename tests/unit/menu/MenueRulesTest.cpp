/*
 * Pins down the rules behind the menu through plain function calls, with no scene loaded: bar
 * colours, HP and SP changes, damage, paging, traits, field skills and items, equipment and the
 * monster file. Tables of cases feed the parameterised suites, most with a label that names the
 * failing case. Small fixtures build the databases in memory, and the functions under test change
 * those records in place, so the checks read the same records afterwards. Encounter items also
 * write to the global SysDB, which the party fixture resets before and after each test.
 */
#include <gtest/gtest.h>

#include "data/SysDB.h"
#include "menu/MenueRules.h"

namespace {

const Color kGreen{0.3f, 1.0f, 0.3f, 1.0f};
const Color kYellow{1.0f, 1.0f, 0.3f, 1.0f};
const Color kRed{1.0f, 0.3f, 0.3f, 1.0f};

// One HP reading and the colour expected for it.
struct BarCase {
    int now, max;
    Color colour;
};

class BarColour : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarColour, ByTheRatioOfHP) {
    const BarCase c = GetParam();
    EXPECT_EQ(hpBarColor(c.now, c.max), c.colour) << c.now << "/" << c.max;
}

// The cases sit on both sides of each threshold: 51/100 is green and 1/2 yellow, 20/100 is yellow
// and 19/100 red.
INSTANTIATE_TEST_SUITE_P(Ratios, BarColour,
                         ::testing::Values(BarCase{1, 2, kYellow},      // exactly one half is not above it
                                           BarCase{1, 5, kYellow},      // one fifth in single precision lies above 0.2
                                           BarCase{20, 100, kYellow},   // so does 0.2f
                                           BarCase{19, 100, kRed},
                                           BarCase{51, 100, kGreen},
                                           BarCase{100, 100, kGreen},
                                           BarCase{0, 100, kRed},
                                           BarCase{0, 0, kRed}));      // a broken record draws red, not NaN

// Builds a monster from its maximum and current values: HP and SP are the maxima, NowHP and NowSP
// what is left. Fields not set here keep their defaults, so a test sets Magic, Attack and the like
// itself.
AllyData ally(int hp, int now, int sp = 50, int nowSp = 50) {
    AllyData a;
    a.ID = 1;
    a.HP = hp;
    a.NowHP = now;
    a.SP = sp;
    a.NowSP = nowSp;
    return a;
}

// State before the change, the change itself, and the HP and SP wanted after it.
struct ChangeCase {
    const char* what;
    int nowHp, mode, damage;
    int wantHp, wantSp;
};

class HPSPChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(HPSPChange, CapsAndRevives) {
    const ChangeCase c = GetParam();
    // The maxima are 100 HP and 50 SP with 10 SP left, so a cap taken from the wrong pair would
    // show up in the result.
    AllyData a = ally(100, c.nowHp, 50, 10);
    changeHPSP(a, c.mode, c.damage);
    EXPECT_EQ(a.NowHP, c.wantHp) << c.what;
    EXPECT_EQ(a.NowSP, c.wantSp) << c.what;
}

// Healing adds and stops at the maximum: 90 + 30 gives 100. At 0 HP only the revive mode has an
// effect, and there 37 means 37 HP; healing and SP recovery leave a fainted monster as it was. SP
// stops at its own maximum: 10 + 100 gives 50.
INSTANTIATE_TEST_SUITE_P(Cases, HPSPChange,
                         ::testing::Values(ChangeCase{"heal past the maximum", 90, kChangeHP, 30, 100, 10},
                                           ChangeCase{"heal a fainted one", 0, kChangeHP, 30, 0, 10},
                                           ChangeCase{"revive a fainted one", 0, kChangeRevive, 37, 37, 10},
                                           ChangeCase{"revive past the maximum", 0, kChangeRevive, 500, 100, 10},
                                           ChangeCase{"points past the maximum", 40, kChangeSP, 100, 40, 50},
                                           ChangeCase{"points for a fainted one", 0, kChangeSP, 100, 0, 10}));

TEST(FieldFormula, HealsMagicLessOneAndSeventyPercentOfItForTheGroup) {
    AllyData caster = ally(100, 100);
    caster.Magic = 50;
    AllyData target = ally(100, 10);
    target.MagicDef = 400;  // a defence rate of 0 ignores it
    // Magic 50 at 100 percent is 50, less one makes 49; at 70 percent it is 35, less one makes 34.
    EXPECT_EQ(DamageCaluculate(caster, target, 0, 100, 0), 49);
    EXPECT_EQ(DamageCaluculate(caster, target, 0, 70, 0), 34);
    // The same function with the magic share at 0 and the physical share at 100: 10000 / 150 is
    // 66.67, cut to 66.
    caster.Attack = 100;
    target.Defence = 50;
    EXPECT_EQ(DamageCaluculate(caster, target, 100, 0, 100), 66);  // floor(100² / (50 + 100))
}

// Holds the paging function itself, so one suite covers all four. The numbers mean different
// things: for the list functions, from is the first row of the page and last the index of the
// final row; for the jump functions, from is a page number and last the count of destinations.
struct PageCase {
    const char* what;
    int (*step)(int, int);
    int from, last, want;
};

class ListPaging : public ::testing::TestWithParam<PageCase> {};

TEST_P(ListPaging, WrapsAtBothEnds) {
    const PageCase c = GetParam();
    EXPECT_EQ(c.step(c.from, c.last), c.want) << c.what;
}

// Lists move by ten rows, so 25 rows with final index 24 have pages starting at 0, 10 and 20, and
// going back from 0 lands on 20. Destinations come five to a page: 10 fill exactly two pages, so
// page 1 wraps to 0, while 11 need a third, page 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListPaging,
    ::testing::Values(PageCase{"11 rows: forward from the first page", listPageForward, 0, 10, 10},
                      PageCase{"11 rows: forward from the last page", listPageForward, 10, 10, 0},
                      PageCase{"11 rows: back from the first page", listPageBack, 0, 10, 10},
                      PageCase{"11 rows: back from the last page", listPageBack, 10, 10, 0},
                      PageCase{"25 rows: back from the first page", listPageBack, 0, 24, 20},
                      PageCase{"6 destinations: forward from page 0", jumpPageForward, 0, 6, 1},
                      PageCase{"6 destinations: forward from page 1", jumpPageForward, 1, 6, 0},
                      PageCase{"6 destinations: back from page 0", jumpPageBack, 0, 6, 1},
                      PageCase{"10 destinations: forward from page 1", jumpPageForward, 1, 10, 0},
                      PageCase{"11 destinations: back from page 0", jumpPageBack, 0, 11, 2}));

// The arguments are the page, the number of pages and the step. Both ends wrap, and a single page
// steps onto itself.
TEST(FilePaging, StepsRoundThePages) {
    EXPECT_EQ(filePageStep(0, 3, -1), 2);
    EXPECT_EQ(filePageStep(2, 3, 1), 0);
    EXPECT_EQ(filePageStep(0, 1, 1), 0);
}

// A species with two traits, each rank described.
struct TraitFixture : ::testing::Test {
    CharaDatas traits;
    MonsterData species;
    AllyData a = ally(100, 100);
    void SetUp() override {
        traits.CharaDataList.resize(3);
        traits.CharaDataList[2].Name = "吸水性";
        // Detail starts at 0 while ranks start at 1, so rank 1 is described by Detail[0].
        for (size_t r = 0; r < 5; ++r) traits.CharaDataList[2].Detail[r] = "段階" + std::to_string(r + 1);
        // The species lists trait numbers and the monster holds the rank of each by position. Both
        // positions name trait 2, so either one can be tested against the same texts.
        species.Character = {2, 2};
        a.Character = {1, 1};
    }
};

struct CostCase {
    int rank, cost;
};

// TraitFixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class StrengthenCost : public TraitFixture, public ::testing::WithParamInterface<CostCase> {};

TEST_P(StrengthenCost, PaysTheStepAndRaisesTheRank) {
    const CostCase c = GetParam();
    a.Character[0] = c.rank;
    // Enough for the dearest step of 35, so none of the cases fails for lack of points.
    a.CharaPt = 40;
    // The window is read before strengthening, because the cost shown belongs to the old rank.
    const TraitWindow w = traitWindow(a, species, traits, 0);
    EXPECT_EQ(w.cost, "↓　特性Pt " + std::to_string(c.cost) + " 消費");
    EXPECT_TRUE(w.canStrengthen);
    ASSERT_TRUE(strengthenTrait(a, species, 0));
    EXPECT_EQ(a.Character[0], c.rank + 1);
    EXPECT_EQ(a.CharaPt, 40 - c.cost);
}

// The step from rank 0 is free; those from ranks 1 to 4 cost 5, 15, 25 and 35.
INSTANTIATE_TEST_SUITE_P(Ranks, StrengthenCost,
                         ::testing::Values(CostCase{0, 0}, CostCase{1, 5}, CostCase{2, 15}, CostCase{3, 25},
                                           CostCase{4, 35}));

TEST_F(TraitFixture, TheTopRankIsRefused) {
    a.Character[0] = 5;
    // Plenty of points, so the refusal can only come from the rank.
    a.CharaPt = 100;
    const TraitWindow w = traitWindow(a, species, traits, 0);
    EXPECT_EQ(w.cost, "これ以上強化できません");
    EXPECT_EQ(w.next, "");
    EXPECT_EQ(w.pre, "Ⅴ　吸水性\n段階5");
    EXPECT_FALSE(w.canStrengthen);
    EXPECT_FALSE(strengthenTrait(a, species, 0));
    EXPECT_EQ(a.CharaPt, 100);
}

TEST_F(TraitFixture, TooFewPointsAreRefused) {
    // One short of the 5 that the step from rank 1 costs. The window still shows the next rank,
    // and the failed attempt must leave the rank as it was.
    a.CharaPt = 4;
    const TraitWindow w = traitWindow(a, species, traits, 0);
    EXPECT_EQ(w.pre, "Ⅰ　吸水性\n段階1");
    EXPECT_EQ(w.next, "Ⅱ　吸水性\n段階2");
    EXPECT_FALSE(w.canStrengthen);
    EXPECT_FALSE(strengthenTrait(a, species, 0));
    EXPECT_EQ(a.Character[0], 1);
}

TEST_F(TraitFixture, RankZeroHasNoDescriptionLine) {
    a.Character[1] = 0;
    EXPECT_EQ(traitWindow(a, species, traits, 1).pre, "零　吸水性");
    const auto rows = traitRows(a, species, traits);
    EXPECT_EQ(rows[0], "Ⅰ　吸水性");
    EXPECT_EQ(rows[1], "零　吸水性");
    // The species has two traits, so the third row exists but is blank.
    EXPECT_EQ(rows[2], "");
}

TEST_F(TraitFixture, ARankOutOfRangeFromASaveShowsNoDescriptionAndCannotGrow) {
    // A rank above the top of 5 has to be refused in the same way as the top rank itself, with the
    // same text.
    a.Character[0] = 9;
    const TraitWindow w = traitWindow(a, species, traits, 0);
    EXPECT_EQ(w.cost, "これ以上強化できません");
    EXPECT_FALSE(strengthenTrait(a, species, 0));
}

// A party of up to four for field skills and items.
struct PartyFixture : ::testing::Test {
    // The records live here and the party only points at them, so the tests can read the results
    // straight from members. Slots that fill does not touch stay empty.
    std::array<AllyData, 4> members{};
    PartySlots party{};
    SkillDatas skills;
    ItemDatas items;
    void SetUp() override {
        SysDB.reset();
        skills.SkillDataList.resize(12);
        // Skills 3, 6 and 9 are marked for use in the field; 6 costs 9 points and the others 4.
        // The rest stay unmarked, and skill 10 serves as the one with no field effect.
        for (int s : {3, 6, 9}) {
            skills.SkillDataList[static_cast<size_t>(s)].Map = true;
            skills.SkillDataList[static_cast<size_t>(s)].SP = s == 6 ? 9 : 4;
        }
        items.ItemDataList.resize(25);
        // Three of each, so one used shows as 2 and a refused use as 3.
        for (auto& it : items.ItemDataList) it.Possess = 3;
    }
    void TearDown() override { SysDB.reset(); }
    // Replaces the whole record, so values such as NowSP have to be set after this call. The
    // default magic of 50 gives heals of 49 for one target and 34 for the group.
    void fill(int slot, int hp, int now, int magic = 50) {
        members[static_cast<size_t>(slot)] = ally(hp, now, 30, 30);
        members[static_cast<size_t>(slot)].Magic = magic;
        party[static_cast<size_t>(slot)] = &members[static_cast<size_t>(slot)];
    }
};

// With everyone fainted the group heal still counts as applied and takes its 9 points, 30 to 21,
// but it raises nobody.
TEST_F(PartyFixture, TheGroupHealCostsItsPointsWithNobodyStanding) {
    fill(0, 100, 0);
    fill(1, 100, 0);
    const FieldUse use = useFieldSkill(party, 0, 1, 6, skills);
    EXPECT_TRUE(use.applied);
    EXPECT_EQ(use.sound, kSoundHeal);
    EXPECT_EQ(members[0].NowSP, 21);
    EXPECT_EQ(members[0].NowHP, 0);
    EXPECT_EQ(members[1].NowHP, 0);
}

// Slot 1 is empty and must be skipped. The living gain 34: 10 becomes 44 and 90 stops at 100,
// while the fainted one stays at 0.
TEST_F(PartyFixture, TheGroupHealReachesEveryLivingMember) {
    fill(0, 100, 10);
    fill(2, 100, 0);
    fill(3, 100, 90);
    useFieldSkill(party, 0, 0, 6, skills);
    EXPECT_EQ(members[0].NowHP, 44);
    EXPECT_EQ(members[2].NowHP, 0);
    EXPECT_EQ(members[3].NowHP, 100);
}

// One use of a skill by slot 0 on slot 1, with the sound and the values expected after it.
struct SkillCase {
    const char* what;
    int skill, targetNow, casterSp;
    bool applied;
    int sound, wantTargetHp, wantCasterSp;
};

class FieldSkill : public PartyFixture, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(FieldSkill, HealsRevivesOrRefusesWithoutCost) {
    const SkillCase c = GetParam();
    fill(0, 100, 100);
    members[0].NowSP = c.casterSp;
    fill(1, 100, c.targetNow);
    const FieldUse use = useFieldSkill(party, 0, 1, c.skill, skills);
    EXPECT_EQ(use.applied, c.applied) << c.what;
    EXPECT_EQ(use.sound, c.sound) << c.what;
    EXPECT_EQ(members[1].NowHP, c.wantTargetHp) << c.what;
    EXPECT_EQ(members[0].NowSP, c.wantCasterSp) << c.what;
}

// A heal adds 49, so 20 becomes 69, and 4 points are paid, 30 to 26. Refusals play kSoundBack and
// cost nothing. A skill with no field effect gives -1 instead, which keeps it apart from a
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSkill,
    ::testing::Values(SkillCase{"heal", 3, 20, 30, true, kSoundHeal, 69, 26},
                      SkillCase{"heal a fainted one", 3, 0, 30, false, kSoundBack, 0, 30},
                      SkillCase{"revive", 9, 0, 30, true, kSoundRevive, 49, 26},
                      SkillCase{"revive a living one", 9, 20, 30, false, kSoundBack, 20, 30},
                      SkillCase{"too few points", 3, 20, 3, false, kSoundBack, 20, 3},
                      SkillCase{"a skill with no field effect", 10, 20, 30, false, -1, 20, 30}));

// One use of an item on slot 0; wantPossess tells whether it was used up.
struct ItemCase {
    const char* what;
    int item, hp, now;
    bool applied;
    int sound, wantHp, wantPossess;
};

class FieldItem : public PartyFixture, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(FieldItem, RecoversRevivesOrRefuses) {
    const ItemCase c = GetParam();
    fill(0, c.hp, c.now);
    const FieldUse use = useFieldItem(party, 0, c.item, items);
    EXPECT_EQ(use.applied, c.applied) << c.what;
    EXPECT_EQ(use.sound, c.sound) << c.what;
    EXPECT_EQ(members[0].NowHP, c.wantHp) << c.what;
    EXPECT_EQ(items.ItemDataList[static_cast<size_t>(c.item)].Possess, c.wantPossess) << c.what;
}

// The small potion adds 30, so 10 becomes 40. Half of 75 is rounded down to 37. An item is taken
// from the bag only when it was applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldItem,
    ::testing::Values(ItemCase{"small potion", 0, 100, 10, true, 6, 40, 2},
                      ItemCase{"large potion, capped", 2, 100, 10, true, 8, 100, 2},
                      ItemCase{"potion on a fainted one", 1, 100, 0, false, kSoundBack, 0, 3},
                      ItemCase{"half revival on HP 75", 6, 75, 0, true, kSoundRevive, 37, 2},
                      ItemCase{"full revival on HP 75", 7, 75, 0, true, kSoundRevive, 75, 2},
                      ItemCase{"revival on a living one", 6, 75, 5, false, kSoundBack, 5, 3},
                      ItemCase{"an item with no field effect", 8, 75, 5, false, -1, 5, 3}));

TEST_F(PartyFixture, PointItemsFillSP) {
    fill(0, 100, 100);
    members[0].NowSP = 0;
    // The maximum lies above what the item restores, so the result of 100 is the item's own amount
    // and not the cap.
    members[0].SP = 150;
    EXPECT_EQ(useFieldItem(party, 0, 4, items).sound, 7);
    EXPECT_EQ(members[0].NowSP, 100);
}

// The second item replaces the rate set by the first, and each returns its own message for the
// menu to show.
TEST_F(PartyFixture, EncounterItemsSetTheRateAndSaySo) {
    fill(0, 100, 100);
    const FieldUse repel = useFieldItem(party, 0, 9, items);
    EXPECT_EQ(SysDB.encItem, 1600);
    EXPECT_EQ(SysDB.encount, 20000);
    EXPECT_EQ(repel.message, "しばらくモンスターが出現しにくくなった。");
    const FieldUse lure = useFieldItem(party, 0, 10, items);
    EXPECT_EQ(SysDB.encount, 100);
    EXPECT_EQ(lure.message, "しばらくモンスターが出現しやすくなった。");
    EXPECT_EQ(items.ItemDataList[9].Possess, 2);
}

TEST_F(PartyFixture, AnItemNoLongerHeldIsRefused) {
    fill(0, 100, 10);
    items.ItemDataList[0].Possess = 0;
    EXPECT_EQ(useFieldItem(party, 0, 0, items).sound, kSoundBack);
    EXPECT_EQ(members[0].NowHP, 10);
    // An index far beyond the 25 items must be refused like one that has run out, not used to read
    // the table.
    EXPECT_EQ(useFieldItem(party, 0, 999, items).sound, kSoundBack);
}

TEST_F(PartyFixture, TheGloveRaisesAttackUntilReplacedAndWearingItAgainChangesNothing) {
    fill(0, 100, 0);  // a fainted monster can be dressed too
    AllyData& a = members[0];
    // -1 stands for nothing worn, so the first equip has no old item to put back into the bag.
    a.Equip = -1;
    a.Attack = 50;
    items.ItemDataList[21].Possess = 1;
    items.ItemDataList[22].Possess = 1;
    equip(a, items, 21);
    EXPECT_EQ(a.Attack, 80);
    EXPECT_EQ(a.Equip, 21);
    EXPECT_EQ(items.ItemDataList[21].Possess, 0);
    // Wearing the same item again must neither add its 30 attack a second time nor take one from a
    // bag that holds none.
    equip(a, items, 21);
    EXPECT_EQ(a.Attack, 80);
    EXPECT_EQ(items.ItemDataList[21].Possess, 0);
    // Changing to item 22 takes the 30 attack off again, 80 back to 50, and returns item 21 to the
    // bag.
    equip(a, items, 22);
    EXPECT_EQ(a.Attack, 50);
    EXPECT_EQ(items.ItemDataList[21].Possess, 1);
    EXPECT_EQ(items.ItemDataList[22].Possess, 0);
    equip(a, items, 21);
    EXPECT_EQ(a.Attack, 80);
    EXPECT_EQ(items.ItemDataList[22].Possess, 1);
}

// Every second of 300 items is held, which gives 150 entries. The entries are item numbers, so the
// second one is 2. With all 300 held, the limit of 200 applies.
TEST(HeldItems, InTableOrderUpToTheListSize) {
    ItemDatas items;
    items.ItemDataList.resize(300);
    for (size_t i = 0; i < 300; i += 2) items.ItemDataList[i].Possess = 1;
    const auto held = heldItems(items, 200);
    EXPECT_EQ(held.size(), 150u);
    EXPECT_EQ(held[1], 2);
    for (auto& it : items.ItemDataList) it.Possess = 1;
    EXPECT_EQ(heldItems(items, 200).size(), 200u);  // the list never runs past its rows
}

// Builds a monster file in which position i holds species i + 1, so the species table needs one
// extra record for index 0. The flags go by position, not by species. The first obtained positions
// are marked both met and obtained.
MonsterStates fileOf(int entries, int obtained) {
    MonsterStates s;
    s.MonsterDataList.resize(static_cast<size_t>(entries) + 1);
    for (int i = 0; i < entries; ++i) s.MonsterFile.push_back(i + 1);
    s.FileFlag.assign(static_cast<size_t>(entries), false);
    s.GetFlag.assign(static_cast<size_t>(entries), false);
    s.RegistFlag.assign(static_cast<size_t>(entries), false);
    for (int i = 0; i < obtained; ++i) s.FileFlag[static_cast<size_t>(i)] = s.GetFlag[static_cast<size_t>(i)] = true;
    return s;
}

// Only the end of the headline is compared, so the words before the count are free to change.
struct RateCase {
    int entries, obtained;
    const char* rate;
    const char* headlineEnd;
};

class FileRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(FileRate, CountsObtainedSpecies) {
    const RateCase c = GetParam();
    const FileSummary f = fileSummary(fileOf(c.entries, c.obtained));
    EXPECT_EQ(f.rate(), c.rate);
    EXPECT_TRUE(f.headline().ends_with(c.headlineEnd)) << f.headline();
}

// One of three shows as 33%, and an empty file gives 0% instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, FileRate,
                         ::testing::Values(RateCase{120, 30, "25%", "30種"}, RateCase{3, 1, "33%", "1種"},
                                           RateCase{0, 0, "0%", "0種"}));

// Nine met species and the registered one at position 15 make ten listed, which already need a
// second page. Position 15 holds species 16. Position 12 raises the obtained count from 9 to 10
// without getting a row.
TEST(FileList, RegisteredOnlyIsListedButNotKnown) {
    MonsterStates s = fileOf(20, 9);
    s.RegistFlag[15] = true;
    s.GetFlag[12] = true;  // obtained without being met counts, but is not listed
    const FileSummary f = fileSummary(s);
    ASSERT_EQ(f.listed.size(), 10u);
    EXPECT_EQ(f.pageMax(), 2);
    EXPECT_EQ(f.obtained, 10);
    EXPECT_EQ(f.listed[9].species, 16);
    EXPECT_FALSE(f.listed[9].got);
    EXPECT_FALSE(f.listed[9].seen);
}

// Missing register flags count as unset. Position 1 is flagged but has no entry in the shortened
// MonsterFile, so it is listed as species 0 rather than read past the end.
TEST(FileList, ShorterFlagListsFromContentAreRead) {
    MonsterStates s = fileOf(5, 2);
    s.RegistFlag.clear();
    s.MonsterFile.resize(1);
    const FileSummary f = fileSummary(s);
    EXPECT_EQ(f.listed.size(), 2u);
    EXPECT_EQ(f.listed[1].species, 0);
}

TEST(FileText, UnobtainedSpeciesLackTheDescriptionAndTraits) {
    MonsterData m;
    m.Name = "水";
    m.Formula = "H2O";
    m.Detail = "説明";
    m.howMake = "作り方";
    // Trait 7 lies outside the two-entry trait table and must be left out of the text, not looked
    // up.
    m.Character = {0, 7};
    CharaDatas traits;
    traits.CharaDataList.resize(2);
    traits.CharaDataList[0].Name = "吸水性";
    EXPECT_EQ(fileDetail(m, true), "<color='#a0a0ff'>水</color>\nH2O\n\n説明\n\n作り方");
    EXPECT_EQ(fileDetail(m, false), "<color='#a0a0ff'>水</color>\nH2O\n\n作り方");
    EXPECT_EQ(fileTraits(m, true, traits), "[特性]\n吸水性\n");
    EXPECT_EQ(fileTraits(m, false, traits), "");
}

}  // namespace
