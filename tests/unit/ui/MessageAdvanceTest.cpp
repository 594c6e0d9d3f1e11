#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/SceneManager.h"
#include "ui/MessageAdvance.h"

namespace {

class Waiter : public Component {
public:
    bool acknowledged = false;

protected:
    void start() override { startRoutine(run()); }

private:
    Routine run() {
        co_await waitMessageAdvance(world().input());
        acknowledged = true;
    }
};

// Plays one input per frame: "." nothing, "z" the Z key down, "p" pointer held.
// Returns the frame (0-based) after which the message was acknowledged, or -1.
int acknowledgedAfter(const std::string& frames) {
    World world;
    world.makeCurrent();
    GameObject* o = world.createObject("msg", world.scenes().createScene("Field"));
    auto& waiter = o->addComponent<Waiter>();
    for (size_t i = 0; i < frames.size(); ++i) {
        InputState s;
        s.pointerHeld = frames[i] == 'p';
        s.keys[0] = frames[i] == 'z';
        world.input().beginFrame(s);
        world.stepFrame();
        if (waiter.acknowledged) return static_cast<int>(i);
    }
    return -1;
}

struct AdvanceCase {
    const char* input;
    int after;
};

class MessageAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(MessageAdvance, NeedsAFreshPressAndItsRelease) { EXPECT_EQ(acknowledgedAfter(GetParam().input), GetParam().after); }

INSTANTIATE_TEST_SUITE_P(Inputs, MessageAdvance,
                         ::testing::Values(AdvanceCase{"..p..", 3},       // tap, then let go
                                           AdvanceCase{"pppp..p.", 7},   // the opening hold is swallowed
                                           AdvanceCase{"....", -1},      // nothing pressed
                                           AdvanceCase{"..ppppp", -1},   // still held
                                           AdvanceCase{"..z.", 3},       // Z press
                                           AdvanceCase{"zz..z.", 5}));   // Z held from the start counts once

}  // namespace
