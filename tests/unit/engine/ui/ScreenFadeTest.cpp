/*
 * Steps a world frame by frame and checks how a ScreenFade's coverage, completion action and
 * waiters behave until the fade ends, is replaced or is hidden. The fixture spends frame 1 in
 * SetUp, and 60 steps make one second, so a fade of n seconds begun there ends in frame 1 + 60n.
 * FadeIn and FadeOut return a FadeWait, which a test polls with done() or a routine awaits. The
 * last tests draw the canvases into a white surface and read pixels back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ScreenFade.h"
#include "UiFixture.h"

namespace {

// Waits on fades from a routine of its own, as the game's screens do.
class Waiter : public Component {
public:
    // Each entry is a step's name and the frame it ran in, so a test checks order and timing
    // together.
    std::vector<std::string> log;
    Routine coverThenUncover(ScreenFade* fade) {
        log.push_back("start@" + std::to_string(world().frame()));
        co_await fade->FadeIn(1, 1.0f);
        log.push_back("covered@" + std::to_string(world().frame()));
        co_await fade->FadeOut(0, 0.0f);
        log.push_back("uncovered@" + std::to_string(world().frame()));
    }
};

// Uncovers one second after it starts, without waiting on the fade.
class Script : public Component {
public:
    // Must be set before the routine resumes, which uses it without a null check.
    ScreenFade* fade = nullptr;
    Routine uncoverAfterOneSecond() {
        co_await seconds(1.0);
        fade->FadeOut(2, 1.0f);
    }
};

struct ScreenFading : UiFixture {
    GameObject* object = nullptr;
    ScreenFade* fade = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        object = world.createObject("FadeCanvas");
        fade = &object->addComponent<ScreenFade>();
        world.stepFrame();  // frame 1
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) world.stepFrame();
    }
};

TEST_F(ScreenFading, CompletionActionRunsOnceAtTheEnd) {
    std::vector<int64_t> calls;
    // 2 s is 120 steps. Begun in frame 1, the fade is still short of full cover in frame 120 and
    // ends in frame 121.
    fade->FadeIn(2, 2.0f, [&] { calls.push_back(world.frame()); });
    run(119);
    EXPECT_TRUE(calls.empty()) << "not before the 120th frame";
    EXPECT_LT(fade->coverage(), 1.0f);
    run(1);
    EXPECT_EQ(calls, (std::vector<int64_t>{121}));
    run(60);
    EXPECT_EQ(calls.size(), 1u) << "and never again";
    EXPECT_FLOAT_EQ(fade->coverage(), 1.0f);
    EXPECT_FALSE(fade->fading());
}

TEST_F(ScreenFading, CoverageGrowsWithTime) {
    fade->FadeIn(1, 1.0f);
    run(30);
    EXPECT_NEAR(fade->coverage(), 0.5f, 1e-4);
    // The uncover takes its whole second for the half cover that is left, so 30 frames later half
    // of 0.5 remains: 0.25.
    fade->FadeOut(1, 1.0f);
    run(30);
    EXPECT_NEAR(fade->coverage(), 0.25f, 1e-4) << "an uncover starts from where the cover was";
}

TEST_F(UiFixture, ASceneCanOpenFromTheCover) {
    GameObject* o = world.createObject("Opening");
    auto& opening = o->addComponent<ScreenFade>();
    // The opening fields are filled in before the first frame is stepped; the test makes no FadeIn
    // or FadeOut call.
    opening.covered = true;
    opening.openMask = 0;
    opening.openSeconds = 1.0f;
    world.stepFrame();
    // With the step above this makes 30 frames, half of the opening second. The tolerance of 0.02
    // is a little more than one frame's share, 1/60, so it doesn't matter whether the first frame
    // already counts.
    for (int i = 0; i < 29; ++i) world.stepFrame();
    EXPECT_NEAR(opening.coverage(), 0.5f, 0.02f);
    for (int i = 0; i < 31; ++i) world.stepFrame();
    EXPECT_FLOAT_EQ(opening.coverage(), 0.0f);
}

TEST_F(ScreenFading, RoutineAwaitsTheFade) {
    Waiter& w = object->addComponent<Waiter>();
    // The routine runs up to its first co_await inside this call, so the fade begins in frame 1
    // and its 60 steps end in frame 61.
    w.startRoutine(w.coverThenUncover(fade));
    run(70);
    ASSERT_EQ(w.log.size(), 3u);
    EXPECT_EQ(w.log[0], "start@1");
    // The waiter's routine runs before the fade's each frame, yet it resumes in
    // the fade's last frame, not one later.
    EXPECT_EQ(w.log[1], "covered@61");
    EXPECT_EQ(w.log[2], "uncovered@61") << "a 0 s fade is over inside the call";
    EXPECT_FLOAT_EQ(fade->coverage(), 0.0f);
}

TEST_F(ScreenFading, ZeroSecondsCompletesInsideTheCall) {
    int calls = 0;
    const FadeWait wait = fade->FadeIn(3, 0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The returned wait is already done, so a routine that awaits it has nothing to wait for.
    EXPECT_TRUE(wait.done());
    EXPECT_FLOAT_EQ(fade->coverage(), 1.0f);
}

TEST_F(ScreenFading, ReplacedFadeReleasesItsWaitersWithoutItsAction) {
    int first = 0, second = 0;
    const FadeWait a = fade->FadeIn(1, 1.0f, [&] { ++first; });
    run(10);
    const FadeWait b = fade->FadeOut(1, 0.5f, [&] { ++second; });
    EXPECT_TRUE(a.done()) << "nobody waits forever on a fade that will not end";
    EXPECT_FALSE(b.done());
    // Far longer than the 30 frames of the second fade, and past the 60 the first would have
    // needed, so a late call of the first action would show.
    run(120);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(fade->coverage(), 0.0f);
}

TEST_F(ScreenFading, FadeReachingItsEndTheFrameTheNextBeginsStillCompletes) {
    // A script that covers over 1 s and waits 1 s itself may resume before the
    // fade's routine in that last frame: the cover's action must not be lost.
    Script& script = object->addComponent<Script>();
    script.fade = fade;
    script.startRoutine(script.uncoverAfterOneSecond());  // the earlier routine: runs first each frame
    int covered = 0;
    fade->FadeIn(2, 1.0f, [&] { ++covered; });
    run(60);
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(fade->fading()) << "the uncover runs";
    // The uncover began in this very frame, so no time has been taken off the full cover yet.
    EXPECT_NEAR(fade->coverage(), 1.0f, 1e-4) << "and starts from full cover";
}

TEST_F(ScreenFading, InactiveFadeLandsOnItsEndAtOnce) {
    // The object is hidden before the fade begins. Hiding it in the middle of a fade has another
    // result: the waiters are let go, but the action doesn't run.
    object->setActive(false);
    int calls = 0;
    const FadeWait w = fade->FadeIn(1, 2.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w.done());
}

TEST_F(ScreenFading, HidingTheFadeFreezesItAndLetsWaitersGo) {
    int calls = 0;
    const FadeWait w = fade->FadeIn(1, 1.0f, [&] { ++calls; });
    run(30);
    object->setActive(false);
    EXPECT_TRUE(w.done());
    // Enough frames for the remaining half second to pass if the fade still ran while hidden.
    run(60);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(fade->coverage(), 0.5f, 1e-4);
}

TEST_F(ScreenFading, MaskCoversDarkPartsFirst) {
    // The wipe mask runs dark on the left to light on the right.
    fade->FadeIn(1, 1.0f);
    // At half coverage the dark half of the mask is covered and the light half is not, so one
    // pixel near each side edge of the 828 wide target tells them apart.
    run(30);
    SurfaceTarget target(828, 1475);
    target.clear(Color::white());
    drawCanvases(world, target);
    EXPECT_TRUE(near(pixel(target, 40, 700), 0, 0, 0)) << "left covered " << pixel(target, 40, 700);
    EXPECT_TRUE(near(pixel(target, 790, 700), 255, 255, 255)) << "right clear " << pixel(target, 790, 700);
}

TEST_F(ScreenFading, UnknownMaskIsReportedAndFadesPlainly) {
    fade->FadeIn(99, 1.0f);
    run(30);
    SurfaceTarget target(828, 1475);
    target.clear(Color::white());
    // The error count is a running total, so only its growth is compared. It is read after the
    // fade has begun, which ties the one report to drawing.
    const int before = contentErrorCount();
    drawCanvases(world, target);
    // Half a black cover over white gives about 127 at both sides, with no trace of a wipe. The
    // pixels are read before the second draw, which goes over the first without a clear.
    EXPECT_TRUE(near(pixel(target, 40, 700), 127, 127, 127, 10)) << pixel(target, 40, 700);
    EXPECT_TRUE(near(pixel(target, 790, 700), 127, 127, 127, 10)) << pixel(target, 790, 700);
    drawCanvases(world, target);
    EXPECT_EQ(contentErrorCount(), before + 1) << "reported once, not every frame";
}

}  // namespace
