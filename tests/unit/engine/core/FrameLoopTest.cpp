#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace {

std::vector<std::string> calls;

// Overrides every per-frame handler and logs it; `hook` runs inside update.
class Worker : public Component {
public:
    std::string tag;
    std::function<void()> hook;
    void start() override { calls.push_back("start " + tag); }
    void fixedUpdate() override { calls.push_back("fixed " + tag); }
    void update() override {
        calls.push_back("update " + tag);
        if (hook) hook();
    }
    void lateUpdate() override { calls.push_back("late " + tag); }
};

class UpdateOnly : public Component {
public:
    std::string tag;
    void update() override { calls.push_back("update " + tag); }
};

class LateOnly : public Component {
public:
    std::string tag;
    void lateUpdate() override { calls.push_back("late " + tag); }
};

// Holds data and nothing else.
class Holder : public Component {
public:
    int value = 0;
};

struct FrameLoop : ::testing::Test {
    World world;
    void SetUp() override {
        calls.clear();
        world.makeCurrent();
        world.setPhysicsStepsPerSecond(60);  // one fixed step per frame
    }
    template <class T>
    T& add(const std::string& tag) {
        auto& c = world.createObject(tag)->addComponent<T>();
        if constexpr (!std::is_same_v<T, Holder>) c.tag = tag;
        return c;
    }
    void holders(int n) {
        for (int i = 0; i < n; ++i) world.createObject("h")->addComponent<Holder>();
    }
};

// Idle components between the busy ones change nothing in who is called when,
// in any frame.
TEST_F(FrameLoop, IdleComponentsInBetweenLeaveTheOrderOfCallsAsItWas) {
    holders(3);
    add<Worker>("a");
    holders(2);
    add<LateOnly>("b");
    add<UpdateOnly>("c");
    holders(2);
    add<Worker>("d");
    const std::vector<std::string> first = {"start a", "start d", "fixed a", "fixed d", "update a", "update c",
                                            "update d", "late a",  "late b",  "late d"};
    const std::vector<std::string> later = {"fixed a", "fixed d", "update a", "update c", "update d",
                                            "late a",  "late b",  "late d"};
    for (int frame = 1; frame <= 4; ++frame) {
        calls.clear();
        world.stepFrame();
        EXPECT_EQ(calls, frame == 1 ? first : later) << "frame " << frame;
    }
}

// A component visited once in a phase it does not handle is not visited there
// again, even after being hidden and shown; only what has work stays listed.
TEST_F(FrameLoop, IdleComponentsLeaveThePassesAfterOneVisit) {
    holders(1000);
    GameObject* store = world.createObject("store");
    for (int i = 0; i < 10; ++i) {
        auto child = std::make_unique<GameObject>("h");
        child->addComponent<Holder>();
        store->addChild(std::move(child));
    }
    add<UpdateOnly>("u");
    EXPECT_GT(world.busyComponentCount(), 1000u);
    world.stepFrame();
    world.stepFrame();
    EXPECT_EQ(world.busyComponentCount(), 1u) << "the one update handler alone";
    store->setActive(false);
    store->setActive(true);
    EXPECT_EQ(world.busyComponentCount(), 1u);
    world.createObject("fresh")->addComponent<Holder>();
    EXPECT_EQ(world.busyComponentCount(), 5u) << "a new component is listed until it has been seen idle";
    world.stepFrame();
    world.stepFrame();
    EXPECT_EQ(world.busyComponentCount(), 1u);
}

struct ChangeCase {
    const char* name;
    std::function<void(FrameLoop&, Worker& early, Worker& late, UpdateOnly& parked)> change;
    std::vector<std::string> expected;  // the second frame's updates
};

class FrameLoopChanges : public FrameLoop, public ::testing::WithParamInterface<int> {};

// What a handler switches on or off, or adds, during the update pass is seen as
// the registration order says: a later component in the same pass, an earlier
// one or a new one from the next frame.
TEST_P(FrameLoopChanges, DuringAPassFollowRegistrationOrder) {
    static const std::vector<ChangeCase> cases = {
        {"a later component switched on is updated in this pass",
         [](FrameLoop&, Worker&, Worker&, UpdateOnly& parked) { parked.setEnabled(true); },
         {"update early", "update late", "update parked"}},
        {"a later component switched off is skipped",
         [](FrameLoop&, Worker&, Worker& late, UpdateOnly&) { late.setEnabled(false); },
         {"update early"}},
        {"an object hidden mid-pass is skipped",
         [](FrameLoop&, Worker&, Worker& late, UpdateOnly&) { late.gameObject().setActive(false); },
         {"update early"}},
        {"a component added mid-pass waits for the next frame",
         [](FrameLoop& f, Worker&, Worker&, UpdateOnly&) { f.add<UpdateOnly>("new"); },
         {"update early", "update late"}},
        {"a component destroyed mid-pass is skipped",
         [](FrameLoop& f, Worker&, Worker& late, UpdateOnly&) { f.world.destroy(&late); },
         {"update early"}},
    };
    const ChangeCase& c = cases[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    Worker& early = add<Worker>("early");
    Worker& late = add<Worker>("late");
    UpdateOnly& parked = add<UpdateOnly>("parked");
    world.stepFrame();
    parked.setEnabled(false);
    bool once = true;
    early.hook = [&] {
        if (std::exchange(once, false)) c.change(*this, early, late, parked);
    };
    calls.clear();
    world.stepFrame();
    std::vector<std::string> updates;
    for (const std::string& s : calls)
        if (s.rfind("update ", 0) == 0) updates.push_back(s);
    EXPECT_EQ(updates, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameLoopChanges, ::testing::Range(0, 5));

// A handler may load a scene alone, tearing down every scene at once, its own
// included; the pass ends there without touching what was torn down, and the new
// scene's components wait for the next frame.
TEST_F(FrameLoop, AHandlerThatReplacesEveryScenePassesNothingTornDown) {
    world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES "/engine");
    Scene* doomed = world.scenes().createScene("Doomed");
    auto& killer = world.createObject("killer", doomed)->addComponent<Worker>();
    killer.tag = "killer";
    for (int i = 0; i < 5; ++i) world.createObject("h", doomed)->addComponent<Holder>();
    world.createObject("after", doomed)->addComponent<UpdateOnly>().tag = "after";
    world.stepFrame();
    killer.hook = [this] { world.scenes().loadSceneNow("Scenes/Alpha", LoadSceneMode::Single); };
    calls.clear();
    world.stepFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed killer", "update killer"}));
    ASSERT_NE(world.scenes().getSceneByName("Alpha"), nullptr);
    world.stepFrame();
    EXPECT_EQ(world.busyComponentCount(), 0u) << "the new scene's components were started and seen idle";
}

}  // namespace
