/*
 * Runs the title's movement routines on a bare component and compares the object's position frame
 * by frame. A routine runs to its first wait when it is started and resumes as the world steps, so
 * a recorded list has one entry more than the frames asked for. The expected numbers build on a
 * start at (10, 100).
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "title/TitlePresentation.h"

namespace {

// Runs one routine on a bare component and records a coordinate every frame.
struct Stage : ::testing::Test {
    World world;
    GameObject* obj = nullptr;
    Component* host = nullptr;

    void SetUp() override {
        world.makeCurrent();
        Scene* scene = world.scenes().createScene("Stage");
        obj = world.createObject("figure", scene);
        obj->setLocalPosition({10, 100, 0});
        host = &obj->addComponent<Component>();
        world.stepFrame();
    }
    float coordinate(bool y) const { return y ? obj->localPosition().y : obj->localPosition().x; }
    // The coordinate when the routine has started (it runs to its first wait),
    // then after each of `frames` frames.
    std::vector<float> run(Routine r, int frames, bool y) {
        host->startRoutine(std::move(r));
        std::vector<float> seen{coordinate(y)};
        for (int f = 0; f < frames; ++f) {
            world.stepFrame();
            seen.push_back(coordinate(y));
        }
        return seen;
    }
};

TEST_F(Stage, ShakeAtSpeed500JumpsBetweenStartAndStartPlusScale) {
    const std::vector<float> ys = run(shake(obj, 1, 500, 8, 20, 0), 8, true);
    const float start = 100;
    // cos steps 1, 0, -1, 0, 1, ... add up to +20, +20, 0, 0, +20, ...
    const std::vector<float> want{start + 20, start + 20, start, start, start + 20, start + 20, start, start, start};
    ASSERT_EQ(ys.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(ys[i], want[i], 1e-3f) << "frame " << i;
    EXPECT_FLOAT_EQ(obj->localPosition().x, 10);
}

TEST_F(Stage, ShakeOnXWaitsForItsDelay) {
    const std::vector<float> xs = run(shake(obj, 0, 500, 1, 20, 3), 4, false);
    // With a delay of 3 the first step, +20, lands in the third frame; the next adds 0, so x stays
    // at 30.
    EXPECT_EQ(xs, (std::vector<float>{10, 10, 10, 30, 30}));
}

TEST_F(Stage, RelativeMoveCoversTheOffsetInEqualStepsAfterItsDelay) {
    const std::vector<float> xs = run(relativeMove(obj, {-30, 0, 0}, 3, 2), 5, false);
    // An offset of -30 over 3 steps is -10 each, the first one in the second frame, and x rests at
    // -20 afterwards.
    EXPECT_EQ(xs, (std::vector<float>{10, 10, 0, -10, -20, -20}));
}

TEST_F(Stage, AbsoluteMoveMeasuresItsDistanceAtTheCall) {
    // From 10 to 50 in 4 steps is 10 a step. After the nudge to 0 the same steps end at 40, short
    // of the target.
    host->startRoutine(absoluteMove(obj, {50, 100, 0}, 4, 2));
    // Nudged during the delay: the steps stay those measured at the call.
    obj->setLocalPosition({0, 100, 0});
    for (int f = 0; f < 8; ++f) world.stepFrame();
    EXPECT_FLOAT_EQ(obj->localPosition().x, 40);
}

TEST_F(Stage, AwaitingAMoveResumesWhenItEnds) {
    bool after = false;
    // Object and flag are parameters, not captures, because a coroutine copies its parameters into
    // its own frame while captures stay in the lambda object.
    auto sequence = [](GameObject* o, bool* flag) -> Routine {
        co_await relativeMove(o, {0, 10, 0}, 5, 0);
        *flag = true;
    };
    host->startRoutine(sequence(obj, &after));
    for (int f = 0; f < 4; ++f) world.stepFrame();
    EXPECT_FALSE(after);
    for (int f = 0; f < 3; ++f) world.stepFrame();
    EXPECT_TRUE(after);
    EXPECT_FLOAT_EQ(obj->localPosition().y, 110);
}

}  // namespace
