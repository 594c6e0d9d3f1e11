/*
 * Checks the routine that shows a number or word over a figure: it fits the text size to the
 * width, colours the face, moves the popup, fades it and removes it. The popup is five Texts, four
 * forming the outline and one the face, and they must carry the same string. The routine's first
 * step happens inside startRoutine, so a test can read sizes, colours and the first position
 * before running a frame. The host owns the routine, not the popup, which is why the popup can
 * vanish while the routine is still being resumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentationRoom.h"
#include "battle/TextMove.h"
#include "engine/ui/Text.h"

namespace {

TEST(PopupWidth, LettersAndDigitsCountOneEverythingElseTwo) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"Miss", 4},
        {"No Damage!", 12},   // the space and "!" are wide
        {"1234567", 7},
        {"12345678", 8},
        {"強酸性", 6},
        {"こんにちは", 10},
        {"HP+30", 6},         // "+" is wide
        {"ＡＢ", 4},          // full-width letters are not ASCII
        {"\xff", 2},          // a stray byte is one character
        {"\xe3\x81", 4},      // a cut-off kana: each byte alone
        {"😀", 2},            // four-byte characters are one
    };
    for (const auto& c : cases) EXPECT_EQ(getByte(c.text), c.width) << c.text;
}

// A copy of the number display: its own text and four children, authored at size 48
// with black outlines and a white face.
struct Popup : ::testing::Test, PresentationRoom {
    static constexpr int kAuthored = 48;
    GameObject* popup = nullptr;
    std::vector<Text*> outline;  // own, DamageDown, DamageLeft, DamageRight
    Text* face = nullptr;

    void SetUp() override {
        GameObject* canvas = make("Canvas");
        popup = make("Effect19(Clone)", canvas);
        outline.push_back(&addText(*popup, Color::black()));
        for (const char* name : {"DamageDown", "DamageLeft", "DamageRight"})
            outline.push_back(&addText(*make(name, popup), Color::black()));
        face = &addText(*make("Damage", popup), Color::white());
    }
    Text& addText(GameObject& o, Color c) {
        auto& t = o.addComponent<Text>();
        t.fontSize = kAuthored;
        t.color = c;
        return t;
    }
    void show(const std::string& text, Color c = {1, 0.2f, 0.2f, 1}, int type = 0) {
        host->startRoutine(textMove(popup, c, text, type));
    }
};

// The expected sizes equal 350 / width rounded down, used only when that is below the authored
// size: width 8 gives 43, 10 gives 35 and 12 gives 29, while 7 would give 50 and so stays at 48.
// The face drops by three only when the text shrinks.
TEST_F(Popup, WideTextsShrinkAndTheFaceStaysThreeSmaller) {
    struct Case {
        const char* text;
        int size;
        int faceSize;
    };
    const Case cases[] = {
        {"Miss", kAuthored, kAuthored},
        {"No Damage!", 29, 26},
        {"1234567", kAuthored, kAuthored},
        {"12345678", 43, 40},
        {"強酸性", kAuthored, kAuthored},
        {"こんにちは", 35, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The routine changes the sizes on the popup itself, so without this reset a narrow text
        // would inherit the shrunken size of the case before it.
        for (Text* t : outline) t->fontSize = kAuthored;
        face->fontSize = kAuthored;
        show(c.text);
        for (Text* t : outline) {
            EXPECT_EQ(t->text, c.text);
            EXPECT_EQ(t->fontSize, c.size);
        }
        EXPECT_EQ(face->text, c.text);
        EXPECT_EQ(face->fontSize, c.faceSize);
        // Ends this case's routine so that it cannot go on changing the popup that the next case
        // reuses.
        host->stopAllRoutines();
    }
}

TEST_F(Popup, TheFaceTakesTheColourAndTheOutlineKeepsItsOwn) {
    show("120", {0.2f, 1, 0.4f, 1});
    EXPECT_EQ(face->color, (Color{0.2f, 1, 0.4f, 1}));
    for (Text* t : outline) EXPECT_EQ(t->color, Color::black());
}

// The face starts at alpha 0 and the fade would take it below that, so the routine has to stop at
// zero. Frame 69 is the last one before removal, when the outline still has 0.05 left.
TEST_F(Popup, ATransparentFaceShowsOnlyTheOutlineAndNeverGoesBelowZero) {
    show("Miss", Color::clear(), 2);
    run(69);
    EXPECT_EQ(face->color.a, 0.0f);
    for (Text* t : outline) EXPECT_GT(t->color.a, 0.0f);
}

// Step 1 runs in show, so 50 frames reach step 51 with full alpha. Each later step takes off 0.05:
// 0.95 after frame 51, 0.05 after frame 69, and removal on frame 70.
TEST_F(Popup, FadesFromTheFiftyFirstStepAndIsGoneAfterSeventyFrames) {
    show("");
    run(50);
    EXPECT_FLOAT_EQ(face->color.a, 1.0f);
    run(1);
    EXPECT_FLOAT_EQ(face->color.a, 0.95f);
    for (Text* t : outline) EXPECT_FLOAT_EQ(t->color.a, 0.95f);
    run(18);
    EXPECT_FALSE(popup->destroyPending()) << "an empty text still lives its 70 frames";
    EXPECT_NEAR(face->color.a, 0.05f, 1e-4f);
    // Fetched while the popup still exists, because its own pointer cannot be used to confirm the
    // removal.
    GameObject* canvas = popup->parent();
    EXPECT_EQ(canvas->childCount(), 1u);
    run(1);
    EXPECT_EQ(canvas->childCount(), 0u);
}

TEST_F(Popup, EachStyleMovesItsOwnWay) {
    // Positions after each of the 70 steps. Types 0 and 2 rise while 70/1.5 - i > 0,
    // so they are highest after step 46 and end at the sum of (70/1.5 - i)/16; type 1
    // rises all the way, (70 + 69 + ... + 1)/26; type 2 swings five whole times.
    struct Case {
        int type;
        int highestAfter;
        float endY;
        float firstX;
    };
    const Case cases[] = {
        {0, 46, (70.0f * 70.0f / 1.5f - 2415.0f) * 0.0625f, 0.0f},
        {1, 69, 2485.0f / 26.0f, 0.0f},
        {2, 46, (70.0f * 70.0f / 1.5f - 2415.0f) * 0.0625f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        popup->setLocalPosition({0, 0, 0});
        show("7", Color::white(), c.type);
        // The first entry is the position after the step made in show, so index i holds the
        // position after step i and 69 frames fill all 70 entries.
        std::vector<Vec3> at{popup->localPosition()};
        for (int i = 1; i < kPopupLifeFrames; ++i) {
            run(1);
            at.push_back(popup->localPosition());
        }
        size_t highest = 0;
        // The small margin keeps the earliest of nearly equal heights, so rounding noise cannot
        // move the peak to a later step.
        for (size_t i = 0; i < at.size(); ++i)
            if (at[i].y > at[highest].y + 1e-6f) highest = i;
        EXPECT_EQ(highest, static_cast<size_t>(c.highestAfter));
        EXPECT_NEAR(at.back().y, c.endY, 1e-3f);
        EXPECT_NEAR(at.front().x, c.firstX, 1e-5f);
        EXPECT_NEAR(at.back().x, 0.0f, 1e-3f);
        // Five swings in 70 steps make 14 steps a swing, which puts the far side at step 7.
        if (c.type == 2) EXPECT_LT(at[7].x, at[6].x) << "half a swing back by step 7";
        // Only 69 frames have run, one short of the removal, so stopping here keeps the popup for
        // the next style.
        host->stopAllRoutines();
    }
}

// The values lie just outside the styles 0 to 2. No frame runs, so the removal has to be requested
// in the routine's first step.
TEST_F(Popup, AnUnknownStyleRemovesThePopupAtOnce) {
    for (int type : {-1, 3}) {
        show("5", Color::white(), type);
        EXPECT_TRUE(popup->destroyPending()) << type;
    }
}

// The host stays in the scene and keeps resuming the routine, 85 frames in all against a life of
// 70, so the routine must notice that its popup is gone before touching it.
TEST_F(Popup, APopupThatGoesWithItsSceneEndsTheRoutineQuietly) {
    show("99");
    run(5);
    world.destroy(popup);
    run(80);
    SUCCEED();
}

}  // namespace
