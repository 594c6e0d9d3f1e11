/*
 * Follows the alpha of a battle figure and its shadow while death and life fade them out and in.
 * Both calls only start a routine: it waits, then writes the colour in steps of 1/30 as frames
 * pass. Since the two routines share the same renderers and do not stop each other, the order of
 * the calls decides the final colour.
 */
#include <gtest/gtest.h>

#include "PresentationRoom.h"
#include "battle/Monster.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct FigureFade : ::testing::Test, PresentationRoom {
    Monster* monster = nullptr;
    SpriteRenderer* body = nullptr;
    SpriteRenderer* shade = nullptr;

    void SetUp() override {
        GameObject* figure = make("Enemy1");
        body = &figure->addComponent<SpriteRenderer>();
        shade = &make("shade", figure)->addComponent<SpriteRenderer>();
        monster = &figure->addComponent<Monster>();
        run(1);
    }
    float alpha() const {
        EXPECT_EQ(body->color, shade->color) << "the shadow fades with the figure";
        return body->color.a;
    }
};

// The first step falls on the 20th frame itself, so the figure is fully transparent after 20 + 29
// = 49 frames.
TEST_F(FigureFade, FallingWaitsTwentyFramesThenFadesOutOverThirty) {
    monster->death();
    run(19);
    EXPECT_EQ(alpha(), 1.0f);
    run(1);
    EXPECT_FLOAT_EQ(alpha(), 29.0f / 30.0f);
    run(29);
    EXPECT_EQ(alpha(), 0.0f);
    run(100);
    EXPECT_EQ(alpha(), 0.0f) << "stays in place, transparent";
    EXPECT_FALSE(body->gameObject().destroyPending());
}

TEST_F(FigureFade, FallAndRevivalInOneTurnFadeOutThenIn) {
    monster->death();
    run(50);
    EXPECT_EQ(alpha(), 0.0f);
    monster->life();
    run(19);
    EXPECT_EQ(alpha(), 0.0f);
    run(1);
    EXPECT_FLOAT_EQ(alpha(), 1.0f / 30.0f);
    run(29);
    EXPECT_EQ(alpha(), 1.0f);
}

// The first fade writes on frames 20 to 49 and the second, started ten frames later, on frames 30
// to 59. From frame 50 only the later one still writes, so its end value stays; the 70 frames run
// here cover both.
TEST_F(FigureFade, WhenTheFadesOverlapTheLaterOneDecidesTheColour) {
    struct Case {
        bool fallFirst;
        float finalAlpha;
    };
    for (const Case c : {Case{true, 1.0f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.fallFirst);
        body->color = shade->color = Color::white();
        if (c.fallFirst) monster->death(); else monster->life();
        run(10);
        if (c.fallFirst) monster->life(); else monster->death();
        run(60);
        EXPECT_EQ(alpha(), c.finalAlpha);
    }
}

TEST_F(FigureFade, AttackFinishClearsTheAnimationFlags) {
    SysDB.animationFlag = true;
    monster->attackFinish();
    EXPECT_FALSE(SysDB.animationFlag);
}

}  // namespace
