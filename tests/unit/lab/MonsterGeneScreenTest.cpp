#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "lab/MonsterGene.h"

namespace {

constexpr int kWater = 1, kCarbonDioxide = 8, kCarbonicAcid = 9, kPeroxide = 10;
const std::string kHeat = "高温の素";
const std::string kManganese = "MnO<size=24>2</size>触媒";

struct LabScreen : ScreenWorld {
    MonsterGene* lab = nullptr;

    void openLab(bool tutorialDone = true) {
        db.flagDatas.Event[7] = tutorialDone ? 1 : 0;
        open("Scenes/MonsterGene");
        for (GameObject* root : screen->rootObjects())
            if (auto* g = root->getComponent<MonsterGene>()) lab = g;
        ASSERT_NE(lab, nullptr);
    }
    // Box cell of list index i on page 0 (the lab's view starts at index 0).
    static std::string cell(int i) { return "MonsterButton" + std::to_string(i + 1); }
    void material(int listIndex, int slot) {
        tap(cell(listIndex));
        tap("PartyMonster" + std::to_string(slot + 1));
    }
    // The first catalyst the player holds.
    void chooseFirstCatalyst() {
        tap("ItemButton", 12);
        ASSERT_EQ(lab->mode, 1);
        tap("Item0");
    }
    // Result slot 0, deciding the inheritance with nothing picked if it is asked.
    void chooseResult() {
        tap("ResultMonster1", 12);
        if (lab->mode == 3) tap("Skill10", 3);
        ASSERT_EQ(lab->mode, 2);
        ASSERT_TRUE(shown("CheckWindow"));
        frames(12);  // the confirmation's own wait
    }
    // Confirms, cuts the swirl short and reads the announcement.
    void confirmAndSkip() {
        tap("button1", 70);
        frame(true, {414, 737});
        frame();
        frames(30 + 130);
        ASSERT_TRUE(shown("MessageWindow"));
        readOn(70);
    }
};

TEST_F(LabScreen, CancellingAtTheConfirmationUsesUpNothing) {
    own(0, kCarbonDioxide);
    own(4, kCarbonicAcid);
    item(kHeat).Possess = 2;
    openLab();
    material(4, 0);
    chooseFirstCatalyst();
    EXPECT_EQ(lab->itemNum, 1);
    EXPECT_EQ(lab->monster[4].ID, kWater);
    chooseResult();
    tap("button2");
    EXPECT_EQ(lab->mode, 0);
    EXPECT_FALSE(shown("CheckWindow"));
    EXPECT_EQ(item(kHeat).Possess, 2);
    EXPECT_EQ(idAt(4), kCarbonicAcid);
    EXPECT_EQ(idAt(0), kCarbonDioxide);
    // Rearranging in the lab never reaches the owned list.
    tap("BackButton");
    frames(3);
    EXPECT_FALSE(isOpen("MonsterGene"));
    EXPECT_EQ(idAt(4), kCarbonicAcid);
}

struct CatalystCase {
    int species;
    std::string catalyst;
    int result;
    int heldAfter;  // of 2
};

struct LabCatalysts : LabScreen, ::testing::WithParamInterface<CatalystCase> {};

TEST_P(LabCatalysts, ConfirmingUsesUpOnlyConsumableCatalysts) {
    const CatalystCase& c = GetParam();
    own(0, kCarbonDioxide);
    own(4, c.species);
    item(c.catalyst).Possess = 2;
    openLab();
    material(4, 0);
    chooseFirstCatalyst();
    chooseResult();
    confirmAndSkip();
    EXPECT_EQ(item(c.catalyst).Possess, c.heldAfter);
    // The material's place is freed; the result takes the first free one, a party slot.
    EXPECT_EQ(idAt(4), -1);
    EXPECT_EQ(idAt(1), c.result);
    EXPECT_EQ(myDB.party[1], 1);
    EXPECT_EQ(db.allyDatas.AllyDataList[1].Level, 1);
    EXPECT_EQ(db.allyDatas.AllyDataList[1].NextExp, 16);
    EXPECT_EQ(lab->mode, 0);
    EXPECT_EQ(lab->itemNum, 0);
    EXPECT_EQ(text("ItemButton/Text"), "-------");
}

INSTANTIATE_TEST_SUITE_P(Cases, LabCatalysts,
                         ::testing::Values(CatalystCase{kCarbonicAcid, kHeat, kWater, 1},
                                           CatalystCase{kPeroxide, kManganese, kWater, 2}));

struct PartyCase {
    bool secondSlotFilled;
    int resultAt;
    std::array<int, 4> party;
};

struct LabPartySlots : LabScreen, ::testing::WithParamInterface<PartyCase> {};

// The material comes from party slot 2; the result takes the first free place.
TEST_P(LabPartySlots, AMaterialFromThePartyLeavesItsSlotUnlessTheResultLandsThere) {
    const PartyCase& c = GetParam();
    own(0, kCarbonDioxide);
    if (c.secondSlotFilled) own(1, kCarbonDioxide);
    own(2, kCarbonicAcid);
    item(kHeat).Possess = 1;
    openLab();
    material(2, 0);
    chooseFirstCatalyst();
    chooseResult();
    confirmAndSkip();
    EXPECT_EQ(idAt(c.resultAt), kWater);
    EXPECT_EQ(myDB.party, c.party);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabPartySlots,
                         ::testing::Values(PartyCase{true, 2, {0, 1, 2, -1}}, PartyCase{false, 1, {0, 1, -1, -1}}));

// The new substance on show plays whatever its figure plays, and the figure
// goes with the announcement.
TEST_F(LabScreen, TheNewSubstanceShownFollowsItsFigure) {
    own(0, kCarbonDioxide);
    own(4, kCarbonicAcid);
    item(kHeat).Possess = 1;
    openLab();
    material(4, 0);
    chooseFirstCatalyst();
    chooseResult();
    tap("button1", 70);
    frame(true, {414, 737});
    frame();
    frames(40);
    GameObject* figure = world.find("GeneFigure");
    ASSERT_NE(figure, nullptr);
    Image* picture = object("GeneWindow/item")->getComponent<Image>();
    EXPECT_EQ(picture->sprite, figure->getComponent<SpriteRenderer>()->sprite);
    // A frame of its animation, stood in for by a picture of our own.
    figure->getComponent<Animator>()->setController(nullptr);
    figure->getComponent<SpriteRenderer>()->sprite = lab->emptyBox;
    frames(2);
    EXPECT_EQ(picture->sprite, lab->emptyBox);
    frames(130);
    ASSERT_TRUE(shown("MessageWindow"));
    readOn();
    EXPECT_EQ(world.find("GeneFigure"), nullptr);
}

TEST_F(LabScreen, MaterialsBelowLevelFiveAreRefusedAndTheChoiceStays) {
    own(0, kCarbonDioxide);
    own(4, kWater, 4);
    own(5, kCarbonDioxide, 5);
    openLab();
    material(4, 0);
    material(5, 1);
    ASSERT_EQ(lab->monster[4].ID, kCarbonicAcid);
    tap("ResultMonster1", 5);
    EXPECT_TRUE(shown("FalseWindow"));
    readOn();
    EXPECT_FALSE(shown("FalseWindow"));
    EXPECT_EQ(lab->mode, 0);
    EXPECT_EQ(lab->monster[0].ID, kWater);
    EXPECT_EQ(lab->monster[1].ID, kCarbonDioxide);
}

TEST_F(LabScreen, TheTutorialRunsToTheNewCarbonicAcidAndNeverAgain) {
    own(0, kCarbonDioxide);
    openLab(false);
    // The doctor's water and carbon dioxide sit in the first free places.
    EXPECT_EQ(idAt(4), kWater);
    EXPECT_EQ(idAt(5), kCarbonDioxide);
    EXPECT_EQ(db.allyDatas.AllyDataList[4].Skill.size(), 2u);
    ASSERT_TRUE(shown("MessageWinG"));
    EXPECT_EQ(text("MessageWinG/Name"), "ジ=トリ博士");
    readOn();
    // Leaving is refused with the step's hint.
    tap("BackButton");
    EXPECT_EQ(text("MessageWinG/Text"), "画面下の右の枠から\n一番下にある「水」を選んでみろ。");
    readOn();
    readOn();
    EXPECT_TRUE(isOpen("MonsterGene"));
    tap(cell(4));
    readOn();  // put it in a material slot
    tap("PartyMonster1");
    readOn();  // now the carbon dioxide
    tap(cell(5));
    readOn();
    tap("PartyMonster1");  // the slot already used is refused with the prompt, twice ...
    EXPECT_EQ(text("MessageWinG/Text"), "今選んだ「二酸化炭素」を、\n左側の素材の枠に入れてみろ。");
    readOn();
    readOn();
    tap("PartyMonster2");  // ... another one is taken
    readOn();
    ASSERT_EQ(lab->TutorialNum, 6);
    EXPECT_EQ(lab->monster[4].ID, kCarbonicAcid);
    chooseResult();
    confirmAndSkip();
    EXPECT_EQ(text("MessageWinG/Text"), "これが合成の流れだ。\n「閉じる」を押してくれ。");
    readOn();
    EXPECT_EQ(lab->TutorialNum, 8);
    EXPECT_EQ(db.flagDatas.Event[7], 1);
    // The new carbonic acid joins the party in its first free slot.
    EXPECT_EQ(idAt(1), kCarbonicAcid);
    EXPECT_EQ(myDB.party[1], 1);
    EXPECT_EQ(idAt(4), -1);
    EXPECT_EQ(idAt(5), -1);
    tap("BackButton");
    frames(3);
    EXPECT_FALSE(isOpen("MonsterGene"));
}

}  // namespace
