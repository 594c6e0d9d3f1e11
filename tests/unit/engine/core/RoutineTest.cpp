/*
 * Checks on which frame each step of a coroutine runs. A component starts a routine, which runs at
 * once up to its first real wait; the world's scheduler then resumes it from stepFrame. Each step
 * logs its text with the current frame number, so the expected logs state both order and timing.
 * Stopping, deactivating, disabling or destroying the owner ends its routines, and the scheduler's
 * running count shows when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"

namespace {

// Logs the frame at which each step of its routines runs.
class Probe : public Component {
public:
    std::vector<std::string>* log = nullptr;

    // The log pointer must be set before a routine starts, since the first step may already write
    // to it.
    void say(const std::string& what) { log->push_back(what + "@" + std::to_string(world().frame())); }

    Routine waitFrames(int n) {
        say("begin");
        co_await frames(n);
        say("end");
    }
    Routine waitSeconds(double s) {
        co_await seconds(s);
        say("seconds");
    }
    // The tag is taken by value so that the coroutine keeps its own copy across waits; a reference
    // to a temporary would dangle after the first one.
    Routine child(std::string tag, int n) {
        say(tag + ":child-begin");
        co_await frames(n);
        say(tag + ":child-end");
    }
    Routine parent() {
        say("parent-begin");
        co_await child("a", 2);
        say("parent-mid");
        co_await child("b", 0);
        say("parent-end");
    }
    Routine forever(std::string tag) {
        for (;;) {
            say(tag);
            co_await nextFrame();
        }
    }
    // The pointer is read again at each check, so the flag must outlive the wait.
    Routine waitUntil(const bool* flag) {
        co_await until([flag] { return *flag; });
        say("until");
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    std::vector<std::string> log;
    Probe* probe = nullptr;
    GameObject* object = nullptr;

    void SetUp() override {
        object = world.createObject("probe");
        probe = &object->addComponent<Probe>();
        probe->log = &log;
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) world.stepFrame();
    }
};

TEST_F(RoutineTest, FramesWaitResumesExactlyNFramesLater) {
    world.stepFrame();  // frame 1
    probe->startRoutine(probe->waitFrames(50));
    run(60);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "end@51"}));
}

TEST_F(RoutineTest, ZeroFramesDoesNotSuspend) {
    world.stepFrame();
    const RoutineId id = probe->startRoutine(probe->waitFrames(0));
    // The id 0 means nothing is left to stop: either the routine ran to its end inside the call
    // or, as with a disabled component, it was refused.
    EXPECT_EQ(id, 0u) << "a routine that never waits is already over";
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "end@1"}));
}

TEST_F(RoutineTest, SecondsRoundUpToWholeFrames) {
    struct Case {
        double seconds;
        int64_t wakeFrame;
    };
    // At 60 frames a second, the waits start on frame 1 and last at least one frame. So 0.5 s is
    // 30 frames and wakes on 31, 0.01 s is 0.6 of a frame and rounds up to wake on 2, and 0 s also
    // wakes on 2.
    for (Case c : {Case{1.0, 61}, Case{0.5, 31}, Case{0.01, 2}, Case{0.0, 2}, Case{2.5, 151}}) {
        World w;
        std::vector<std::string> l;
        auto& p = w.createObject("p")->addComponent<Probe>();
        p.log = &l;
        w.stepFrame();
        p.startRoutine(p.waitSeconds(c.seconds));
        for (int i = 0; i < 200; ++i) w.stepFrame();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0], "seconds@" + std::to_string(c.wakeFrame)) << c.seconds << " s";
    }
}

TEST_F(RoutineTest, NestedAwaitRunsChildAtOnceAndResumesParentWhenChildEnds) {
    world.stepFrame();
    probe->startRoutine(probe->parent());
    run(5);
    // The first child waits from frame 1 to 3. The second waits zero frames and does not suspend,
    // so everything after the first child happens within frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin@1", "a:child-begin@1", "a:child-end@3", "parent-mid@3",
                                             "b:child-begin@3", "b:child-end@3", "parent-end@3"}));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderAfterUpdates) {
    world.stepFrame();
    probe->startRoutine(probe->forever("first"));
    probe->startRoutine(probe->forever("second"));
    // Both routines already logged once on frame 1 when they were started; only the resumed steps
    // matter here.
    log.clear();
    run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first@2", "second@2", "first@3", "second@3"}));
}

TEST_F(RoutineTest, RoutineStartedDuringUpdateWaitsFromThatFrame) {
    struct Starter : Probe {
        bool started = false;
        void update() override {
            if (!started) {
                started = true;
                // Started in the middle of frame 1, the wait must not be used up by the resumes of
                // that same frame, so it ends on frame 2.
                startRoutine(waitFrames(1));
            }
        }
    };
    auto& s = world.createObject("starter")->addComponent<Starter>();
    s.log = &log;
    run(3);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "end@2"}));
}

TEST_F(RoutineTest, UntilWaitsAtLeastOneFrameThenForTheCondition) {
    bool flag = true;
    world.stepFrame();
    probe->startRoutine(probe->waitUntil(&flag));
    EXPECT_TRUE(log.empty());
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"until@2"}));

    log.clear();
    flag = false;
    // This wait begins on frame 2. Frames 3 to 7 find the flag false, and frame 8 is the first to
    // see it true.
    probe->startRoutine(probe->waitUntil(&flag));
    run(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"until@8"}));
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    world.stepFrame();
    const RoutineId a = probe->startRoutine(probe->forever("a"));
    probe->startRoutine(probe->forever("b"));
    probe->stopRoutine(a);
    log.clear();
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b@2"}));
}

TEST_F(RoutineTest, DestroyStopsRoutinesAtEndOfFrame) {
    world.stepFrame();
    probe->startRoutine(probe->forever("tick"));
    world.destroy(object);
    EXPECT_EQ(world.scheduler().runningCount(), 1u) << "destroy waits for the end of the frame";
    run(1);
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    // The routine may still have ticked in the frame that destroyed its owner, so the log is
    // emptied before checking for silence.
    log.clear();
    run(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, DeactivatingOrDisablingStopsRoutines) {
    world.stepFrame();
    probe->startRoutine(probe->forever("x"));
    object->setActive(false);
    // Unlike destroy, deactivation takes effect at once, without a frame step.
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    object->setActive(true);
    probe->startRoutine(probe->forever("y"));
    probe->setEnabled(false);
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    EXPECT_EQ(probe->startRoutine(probe->forever("z")), 0u) << "a disabled component cannot start routines";
}

TEST_F(RoutineTest, RoutineThatStopsItselfFinishesItsStepFirst) {
    struct SelfStopper : Probe {
        Routine run() {
            say("before");
            // The routine is running when it deactivates its own object, so it cannot be torn down
            // on the spot. It carries on to the next wait and is not resumed from there.
            gameObject().setActive(false);
            say("after");
            co_await nextFrame();
            say("never");
        }
    };
    auto& s = world.createObject("self")->addComponent<SelfStopper>();
    s.log = &log;
    world.stepFrame();
    s.startRoutine(s.run());
    run(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before@1", "after@1"}));
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, TimedWaitsAreQueuedByWakeFrame) {
    world.stepFrame();
    probe->startRoutine(probe->waitFrames(100));
    probe->startRoutine(probe->waitFrames(10));
    // Waits begun on frame 1 wake on 101 and 11. The earlier wake comes first although its routine
    // started second.
    EXPECT_EQ(world.scheduler().nextTimedWake(), 11);
    EXPECT_FALSE(world.scheduler().hasPredicateWaits());
}

}  // namespace
