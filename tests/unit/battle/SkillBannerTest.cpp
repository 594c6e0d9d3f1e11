/*
 * Checks the banner that shows a skill's name, holds it at full strength and fades it out. A call
 * to main sets the text and alpha at once, and the frames after it do the rest. A new name takes
 * over from the one before, so the earlier hold and fade must end, not run on beside it.
 */
#include <gtest/gtest.h>

#include "PresentationRoom.h"
#include "battle/SkillWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

struct Banner : ::testing::Test, PresentationRoom {
    SkillWindow* banner = nullptr;
    Image* picture = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        GameObject* o = make("skillNameAlly");
        // Kept inactive while it is assembled, so the banner first runs when its picture and text
        // child are already there to be found.
        o->setActive(false);
        picture = &o->addComponent<Image>();
        picture->color = Color::clear();  // hidden until the first name
        label = &make("Text", o)->addComponent<Text>();
        banner = &o->addComponent<SkillWindow>();
        o->setActive(true);
        run(1);
    }
    float alpha() const {
        EXPECT_EQ(picture->color, label->color) << "picture and text fade together";
        return picture->color.a;
    }
};

TEST_F(Banner, FindsItsTextAndPictureWhenItFirstRuns) {
    EXPECT_EQ(banner->nameText, label->gameObject().parent()->findChild("Text"));
    EXPECT_EQ(banner->color1, picture);
    EXPECT_EQ(banner->color2, label);
}

// The 50th frame already makes the first fade step, so the banner is clear after 50 + 49 = 99
// frames.
TEST_F(Banner, ShowsTheNameHoldsFiftyFramesThenFadesOutInFifty) {
    banner->main("ファイア");
    EXPECT_EQ(label->text, "ファイア");
    EXPECT_EQ(alpha(), 1.0f);
    run(49);
    EXPECT_EQ(alpha(), 1.0f);
    run(1);
    EXPECT_FLOAT_EQ(alpha(), 49.0f / 50.0f);
    run(49);
    EXPECT_EQ(alpha(), 0.0f);
    run(30);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(Banner, ASecondNameTenFramesLaterReplacesTheFirstFade) {
    banner->main("酸化");
    run(10);
    banner->main("還元");
    EXPECT_EQ(label->text, "還元");
    EXPECT_EQ(alpha(), 1.0f);
    run(45);  // the first fade would have started 40 frames after the second name
    EXPECT_EQ(alpha(), 1.0f) << "the first fade does not continue";
    EXPECT_EQ(label->text, "還元");
    run(5);
    EXPECT_FLOAT_EQ(alpha(), 49.0f / 50.0f);
    run(49);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(Banner, ANameDuringTheFadeShowsAtFullStrengthAtOnce) {
    banner->main("捕集");
    // At 75 frames 26 fade steps are done, which leaves 24/50 of the strength.
    run(75);
    ASSERT_LT(alpha(), 1.0f);
    banner->main("肥料");
    EXPECT_EQ(alpha(), 1.0f);
    run(49);
    EXPECT_EQ(alpha(), 1.0f);
}

}  // namespace
