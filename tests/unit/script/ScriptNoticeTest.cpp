#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "battle/Effect.h"
#include "field/TreasureBox.h"

namespace {

// The field's item notice as the camera scene has it: a text with its shadow
// "Damage", fading out by itself after 1.2 s.
struct ScriptNotices : ScriptField {
    GameObject* notice = nullptr;

    void SetUp() override {
        ScriptField::SetUp();
        GameObject* templates = world.createObject("Templates", town);
        templates->setActive(false);
        notice = world.createObject("ItemNotice", town);
        notice->setParent(templates);
        notice->addComponent<Text>();
        notice->addComponent<Effect>().autoDelete = 1.2f;
        GameObject* shadow = world.createObject("Damage", town);
        shadow->addComponent<Text>();
        shadow->setParent(notice);
        world.find("GameController")->getComponent<GameController>()->effect = {notice};
    }

    // The texts of the notices the player can see now.
    std::vector<std::string> shownNotices() {
        std::vector<std::string> out;
        for (auto& c : world.find("Canvas")->children())
            if (c->name() == "ItemNotice(Clone)" && c->activeInHierarchy() && !c->destroyPending())
                out.push_back(c->getComponent<Text>()->text);
        return out;
    }
};

// A chest's second reward pops up right after the first notice is read, long
// before the first one has faded: the two must not lie over each other.
TEST_F(ScriptNotices, AChestsSecondRewardTakesThePlaceOfTheFirstNotice) {
    auto& box = npcObject->addComponent<::TreasureBox>();
    box.FlagNumber = 2;
    box.ItemName = {"お金", "きずぐすり"};
    box.ItemCount = {500, 2};
    frame();
    talk({"TreasureBox"});
    for (int i = 0; i < 60 && shownText() != "500Gを手に入れた！"; ++i) frame();
    ASSERT_EQ(shownText(), "500Gを手に入れた！");
    EXPECT_EQ(shownNotices(), std::vector<std::string>{"500G"});
    readOn();
    ASSERT_EQ(shownText(), "きずぐすりを2個手に入れた！");
    EXPECT_EQ(shownNotices(), std::vector<std::string>{"きずぐすり x2"});
    frame();
    EXPECT_EQ(shownNotices(), std::vector<std::string>{"きずぐすり x2"}) << "the first notice is gone for good";
}

TEST_F(ScriptNotices, NoNoticeWhenTheLineAsksForNone) {
    talk({"Item:お金:30:0\nA:done"});
    EXPECT_TRUE(shownNotices().empty());
}

}  // namespace
