#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Awaitables.h"

namespace {

// Everything that happened, in order, with the frame and the ticks seen so far.
struct Log {
    std::vector<std::string> lines;
    int64_t ticks = 0;
    void add(World& w, const std::string& what) {
        lines.push_back(std::to_string(w.frame()) + " t" + std::to_string(ticks) + " " + what);
    }
};

// Busy for as long as it is switched on.
class Busy : public Component {
public:
    Log* log = nullptr;
    void update() override { log->add(world(), "busy"); }
};

class Spawned : public Component {
public:
    Log* log = nullptr;
    void start() override { log->add(world(), "spawned starts"); }
};

class Ball : public Component {
public:
    Log* log = nullptr;
    void onCollisionEnter(GameObject& other) override { log->add(world(), "ball hits " + other.name()); }
};

// Hands on, in its late update, what the director last showed (as a sound source
// hands its fields to the mixer); it keeps no frame from being skipped.
class Follower : public Component {
public:
    Follower() { lateUpdateOnlyFollowsChanges(); }
    Log* log = nullptr;
    const int* watched = nullptr;
    int seen = -1;
    void lateUpdate() override {
        if (*watched != seen) log->add(world(), "follows " + std::to_string(seen = *watched));
    }
};

// A seeded run of turns like a battle's: waits of frames and seconds drawn at
// random, nested routines, a stretch of per-frame work, a condition wait, a
// spawned component and a falling body.
class Director : public Component {
public:
    Log* log = nullptr;
    uint64_t seed = 1;
    Busy* busy = nullptr;
    Rigidbody2D* ball = nullptr;
    int shown = 0;

    void start() override { startRoutine(run()); }

    Routine act(int turn, Random& rng) {
        const int a = rng.rangeInt(1, 40);
        log->add(world(), "turn " + std::to_string(turn) + " acts, waits " + std::to_string(a));
        co_await frames(a);
        log->add(world(), "turn " + std::to_string(turn) + " acted, draws " + std::to_string(rng.rangeInt(0, 1000)));
    }

    Routine run() {
        Random rng(seed);
        for (int turn = 0; turn < 40; ++turn) {
            const int r = rng.rangeInt(1, 90);
            log->add(world(), "turn " + std::to_string(turn) + " draws " + std::to_string(r));
            shown = r;
            if (turn % 3 == 0) co_await seconds(r / 30.0);
            else co_await frames(r);
            co_await act(turn, rng);
            if (turn == 7) {
                busy->setEnabled(true);
                co_await frames(5);
                busy->setEnabled(false);
            }
            if (turn == 12) {
                const int64_t until = world().frame() + 20;
                co_await until_([this, until] { return world().frame() >= until; });
                log->add(world(), "condition met");
            }
            if (turn == 17) world().createObject("spawn")->addComponent<Spawned>().log = log;
            if (turn == 21) world().destroy(world().find("spawn"));
            if (turn == 25) {
                ball->gameObject().setActive(true);
                co_await frames(90);
                ball->gameObject().setActive(false);
            }
        }
        log->add(world(), "done");
    }

private:
    static PredicateAwaiter until_(std::function<bool()> p) { return until(std::move(p)); }
};

struct Outcome {
    std::vector<std::string> lines;
    int64_t finalFrame = 0;
    int fullFrames = 0;
};

Outcome play(uint64_t seed, bool skip) {
    constexpr int64_t kFrames = 6000;
    Log log;
    Outcome out;
    World world;
    world.makeCurrent();
    installPhysics(world);
    world.addFrameTicker([&](int64_t n) { log.ticks += n; });

    GameObject* floor = world.createObject("floor");
    floor->addComponent<BoxCollider2D>().size = {20, 1};
    GameObject* ballObject = world.createObject("ball");
    ballObject->setPosition({0, 3, 0});
    auto& ball = ballObject->addComponent<Rigidbody2D>();
    ballObject->addComponent<BoxCollider2D>();
    ballObject->addComponent<Ball>().log = &log;
    ballObject->setActive(false);
    auto& busy = world.createObject("busy")->addComponent<Busy>();
    busy.log = &log;
    busy.setEnabled(false);
    auto& director = world.createObject("director")->addComponent<Director>();
    director.log = &log;
    director.seed = seed;
    director.busy = &busy;
    director.ball = &ball;
    auto& follower = world.createObject("follower")->addComponent<Follower>();
    follower.log = &log;
    follower.watched = &director.shown;

    while (world.frame() < kFrames) {
        world.stepFrame();
        ++out.fullFrames;
        if (skip) world.skipIdleFrames(kFrames);
    }
    out.lines = std::move(log.lines);
    out.finalFrame = world.frame();
    return out;
}

class IdleSkip : public ::testing::TestWithParam<uint64_t> {};

// The log of every wake-up, random draw, tick count, start and contact is the
// same with and without skipping, and skipping does skip most frames.
TEST_P(IdleSkip, LeavesEveryEventWhereItWas) {
    const Outcome full = play(GetParam(), false);
    const Outcome skipped = play(GetParam(), true);
    ASSERT_GT(full.lines.size(), 100u);
    ASSERT_EQ(full.lines.back().substr(full.lines.back().find(' ', full.lines.back().find(' ') + 1) + 1), "done");
    EXPECT_EQ(skipped.lines, full.lines);
    EXPECT_EQ(skipped.finalFrame, full.finalFrame);
    EXPECT_EQ(full.fullFrames, 6000);
    EXPECT_LT(skipped.fullFrames, 3000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, IdleSkip, ::testing::Values(1, 7, 2024));

class Waiter : public Component {
public:
    Routine wait(int n) { co_await frames(n); }
    Routine everyFrame() {
        for (;;) co_await nextFrame();
    }
    Routine waitFor(std::function<bool()> p) { co_await until(std::move(p)); }
};

class Updating : public Component {
    void update() override {}
};

struct NotIdleCase {
    const char* name;
    std::function<void(World&, Waiter&)> make;
    bool thenRunAFrame = true;  // the work shows once a frame has seen it
};

// Anything but timed waits makes the next frame a frame to run in full.
TEST(IdleSkipRules, AFrameWithAnyOtherWorkIsNotSkipped) {
    const std::vector<NotIdleCase> cases = {
        {"a component that updates", [](World& w, Waiter&) { w.createObject("u")->addComponent<Updating>(); }},
        {"a condition wait", [](World&, Waiter& c) { c.startRoutine(c.waitFor([] { return false; })); }},
        {"a wake-up in the next frame", [](World&, Waiter& c) { c.startRoutine(c.everyFrame()); }},
        {"a body that can move",
         [](World& w, Waiter&) {
             GameObject* o = w.createObject("body");
             o->addComponent<Rigidbody2D>();
             o->addComponent<BoxCollider2D>();
         }},
        {"a destroy waiting for the end of the frame",
         [](World& w, Waiter&) { w.destroy(w.createObject("doomed")); }, false},
        {"a destroy at the end of the last frame",
         [](World& w, Waiter&) {
             w.destroy(w.createObject("doomed"));
             w.stepFrame();
         },
         false},
        {"a late update that does not only follow others",
         [](World& w, Waiter&) {
             class Late : public Component {
                 void lateUpdate() override {}
             };
             w.createObject("late")->addComponent<Late>();
         }},
    };
    for (const NotIdleCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.makeCurrent();
        installPhysics(world);
        auto& waiter = world.createObject("waiter")->addComponent<Waiter>();
        waiter.startRoutine(waiter.wait(30));
        world.stepFrame();
        world.stepFrame();
        ASSERT_EQ(world.idleThrough(1000), 29) << "only the 30-frame wait, which wakes in frame 30";
        c.make(world, waiter);
        if (c.thenRunAFrame) world.stepFrame();
        EXPECT_EQ(world.idleThrough(1000), world.frame());
        EXPECT_EQ(world.skipIdleFrames(1000), 0);
    }
}

// With nothing at all waiting, the clock runs to the limit it is given.
TEST(IdleSkipRules, NothingWaitingSkipsToTheLimit) {
    World world;
    world.makeCurrent();
    world.createObject("still");
    world.stepFrame();
    world.stepFrame();
    EXPECT_EQ(world.skipIdleFrames(500), 498);
    EXPECT_EQ(world.frame(), 500);
}

}  // namespace
