/*
 * Drives an animator with hand-picked time steps and checks which clip and frame it shows and
 * which events it sends. Most tests build a controller from JSON through make(), set parameters,
 * call advance() and then compare shown() and the heard list. An advance of zero seconds lets
 * transitions act without moving the clip's time. Further tests run the animator from the world's
 * frame loop, feed the parser broken entries and load the walking figure from the real content.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderFixture.h"
#include "TempContent.h"

namespace {

// Fixture with one figure that has a renderer and an animator. The pointers stay null until make()
// runs, so a test calls it before using them.
struct AnimatorTest : RenderFixture {
    TempContent content;
    std::unique_ptr<AnimationController> controller;
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> heard;
    // Ties the listeners to the fixture. Resetting the pointer makes them count as gone; the
    // number it holds is not used.
    std::shared_ptr<int> listenerLife = std::make_shared<int>(0);

    void SetUp() override {
        world.scenes().setContentRoot(content.root());
        // The pictures must exist before make() parses a document that names them, since a missing
        // picture is reported as a content error.
        for (const char* n : {"a0", "a1", "a2", "b0", "b1", "c0"}) content.solidSvg(n, "#ffffff", 10, 10);
    }

    // Clips: "walk" a0-a2 looping at 10 fps with an event on frame 1 and at its end;
    // "attack" b0-b1 once at 10 fps ending in "hit"; "idle" c0.
    void make(const std::string& transitions, const std::string& extraParams = "") {
        // Both arguments are pasted in as raw JSON text. transitions is a whole array, and
        // extraParams follows the last parameter directly, so it has to begin with a comma.
        const std::string doc = R"({
          "parameters": {"moving": "int", "ladder": "bool", "jump": "trigger", "speed": "float")" + extraParams + R"(},
          "entry": "idle",
          "clips": [
            {"name": "walk", "frames": ["art/a0.svg", "art/a1.svg", "art/a2.svg"], "fps": 10,
             "events": [{"frame": 1, "method": "step"}], "endEvent": "lap"},
            {"name": "attack", "frames": ["art/b0.svg", "art/b1.svg"], "fps": 10, "loop": false, "endEvent": "hit"},
            {"name": "idle", "frames": ["art/c0.svg"]}
          ],
          "transitions": )" + transitions + "}";
        controller = parseAnimationController(nlohmann::json::parse(doc), content.root(), "test.anim.json");
        ASSERT_NE(controller, nullptr);
        GameObject* o = object("figure");
        renderer = &o->addComponent<SpriteRenderer>();
        animator = &o->addComponent<Animator>();
        // Each listener records its own event name. m is captured by value and points at a string
        // literal, so it stays valid after the loop.
        for (const char* m : {"step", "lap", "hit"})
            animator->addEventListener(m, listenerLife, [this, m] { heard.push_back(m); });
        // The animator gets a plain pointer; the fixture's controller member keeps ownership.
        animator->setController(controller.get());
    }

    // Gives the file name of the current picture without its extension, so "art/a1.svg" reads as
    // "a1". No picture gives "none".
    std::string shown() const {
        return renderer->sprite ? std::filesystem::path(renderer->sprite->path()).stem().string() : "none";
    }
};

TEST_F(AnimatorTest, FramesFollowTheClipRateAndLoopsSendTheirEvents) {
    make(R"([{"from": "*", "to": "walk", "when": {"moving": 1}}])");
    animator->setInteger("moving", 1);
    animator->advance(0);
    EXPECT_EQ(animator->currentClip(), "walk");
    EXPECT_EQ(shown(), "a0");
    // At 10 fps a frame lasts 0.1 s, so at 0.09 s the first one still shows.
    animator->advance(0.09f);
    EXPECT_EQ(shown(), "a0");
    animator->advance(0.02f);  // 0.11 s: second frame
    EXPECT_EQ(shown(), "a1");
    EXPECT_EQ(heard, (std::vector<std::string>{"step"}));
    animator->advance(0.2f);  // 0.31 s: one lap done, first frame again
    EXPECT_EQ(shown(), "a0");
    // Step is heard just once, because the second lap is only 0.01 s old and has not reached frame
    // 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "lap"}));
    // The same transition holding again does not restart the clip.
    animator->advance(0.1f);
    // 0.41 s in all, which is 0.11 s into the second lap.
    EXPECT_EQ(shown(), "a1");
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroHoldsTheFrame) {
    make(R"([{"from": "*", "to": "walk", "when": {"moving": 1}}, {"from": "*", "to": "idle", "when": {"moving": 0}}])");
    animator->setInteger("moving", 1);
    animator->advance(0);
    animator->speed = 2;
    animator->advance(0.06f);  // 0.12 s of clip time
    EXPECT_EQ(shown(), "a1");
    animator->speed = 0;
    // Five seconds at speed 0 add no clip time, so the frame must hold.
    animator->advance(5);
    EXPECT_EQ(shown(), "a1");
    // Stopped, the walk still gives way to standing when the parameters say so.
    animator->setInteger("moving", 0);
    animator->advance(1.0f / 60);
    EXPECT_EQ(animator->currentClip(), "idle");
}

TEST_F(AnimatorTest, TransitionsAreTriedInOrderWithEveryConditionHolding) {
    // Conditions come in two forms: an object maps parameters to the values they must equal, and a
    // list can name an operator. The third transition has the same condition as the second, so
    // reaching walk shows that the earlier one wins.
    make(R"([
      {"from": "*", "to": "attack", "when": [{"param": "speed", "op": ">", "value": 0.5}, {"param": "ladder", "value": true}]},
      {"from": "*", "to": "walk", "when": {"moving": 1}},
      {"from": "*", "to": "attack", "when": {"moving": 1}}
    ])");
    animator->setInteger("moving", 1);
    animator->setBool("ladder", true);
    animator->setFloat("speed", 0.5f);  // not above 0.5: the first does not hold
    animator->advance(0);
    EXPECT_EQ(animator->currentClip(), "walk");
    // Now both conditions of the first transition hold, and "*" lets it leave walk as well.
    animator->setFloat("speed", 0.75f);
    animator->advance(0);
    EXPECT_EQ(animator->currentClip(), "attack");
}

TEST_F(AnimatorTest, AClipEndTransitionWaitsForTheEndAndTheEndEventComesOnce) {
    // A trigger has no value to compare, so its condition is written as null.
    make(R"([{"from": "idle", "to": "attack", "when": {"jump": null}},
             {"from": "attack", "to": "idle", "atEnd": true}])");
    animator->setTrigger("jump");
    animator->advance(0);
    EXPECT_EQ(animator->currentClip(), "attack");
    EXPECT_FALSE(animator->getBool("jump"));  // used up by the transition
    // The attack lasts two frames, 0.2 s. At 0.15 s neither its end event nor its atEnd transition
    // may happen yet.
    animator->advance(0.15f);
    EXPECT_EQ(shown(), "b1");
    EXPECT_TRUE(heard.empty());
    animator->advance(0.06f);  // 0.21 s: past the end
    EXPECT_EQ(heard, (std::vector<std::string>{"hit"}));
    EXPECT_EQ(animator->currentClip(), "idle");
    animator->advance(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit"}));
    EXPECT_EQ(animator->currentClip(), "idle");  // the trigger was used: no second attack
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopStopsOnItsLastFrame) {
    // With no transitions, clips change through play() alone, which returns false for a name the
    // controller does not have.
    make("[]");
    ASSERT_TRUE(animator->play("attack"));
    animator->advance(3);
    EXPECT_EQ(shown(), "b1");
    EXPECT_EQ(heard, (std::vector<std::string>{"hit"}));
    EXPECT_FALSE(animator->play("nothing"));
}

TEST_F(AnimatorTest, ListenersThatAreGoneAreNotCalledAndTheEventIsReported) {
    make("[]");
    // Drops the last owner, so the three listeners have expired when "hit" is sent.
    listenerLife.reset();
    // The count is shared beyond this test, so it has to start from zero before it is compared.
    resetContentErrorCount();
    animator->play("attack");
    animator->advance(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(contentErrorCount(), 1);
    animator->play("attack");
    animator->advance(1);
    EXPECT_EQ(contentErrorCount(), 1);  // once per event name
}

TEST_F(AnimatorTest, AnEventThatStartsAnotherClipEndsTheOldOne) {
    make("[]");
    // Added beside the recording listener for "step", not in place of it: heard still gets its
    // entry.
    animator->addEventListener("step", listenerLife, [this] { animator->play("attack"); });
    animator->play("walk");
    // The event comes at 0.1 s and leaves 0.25 s of this step. That rest must be dropped: the
    // attack takes 0.2 s, so it would otherwise run to its end and send "hit".
    animator->advance(0.35f);  // would pass frame 1, frame 2 and the lap
    EXPECT_EQ(animator->currentClip(), "attack");
    EXPECT_EQ(shown(), "b0");
    EXPECT_EQ(heard, (std::vector<std::string>{"step"}));
}

TEST_F(AnimatorTest, AHugeStepDoesNotHang) {
    make("[]");
    animator->play("walk");
    // This is about 3.3 billion laps of 0.3 s. The bound of 198 events below means that catching
    // up has to be cut short, while the frame index must still be valid.
    animator->advance(1e9f);
    EXPECT_GE(animator->currentFrame(), 0);
    EXPECT_LT(animator->currentFrame(), 3);
    EXPECT_LE(heard.size(), 3u * 66);
}

TEST_F(AnimatorTest, TheFrameLoopDrivesAnimatorsAfterTheUpdates) {
    make(R"([{"from": "*", "to": "walk", "when": {"moving": 1}}])");
    animator->setInteger("moving", 1);
    // Six steps would land right on the 0.1 s boundary, where rounding could decide the frame; the
    // seventh goes clearly past it.
    for (int i = 0; i < 7; ++i) world.stepFrame();  // 7/60 s = 0.117 s
    EXPECT_EQ(shown(), "a1");
}

TEST_F(AnimatorTest, BadEntriesAreReportedAndSkipped) {
    resetContentErrorCount();
    const auto doc = nlohmann::json::parse(R"({
      "parameters": {"moving": "int", "odd": "colour", "n": {"type": "int", "default": "x"}},
      "clips": [
        {"name": "ok", "frames": ["art/a0.svg", "art/missing.svg"], "fps": -3,
         "events": [{"frame": 9, "method": "far"}, {"frame": 0}]},
        {"name": "ok", "frames": ["art/a1.svg"]},
        {"frames": ["art/a1.svg"]},
        {"name": "empty", "frames": []}
      ],
      "transitions": [
        {"from": "*", "to": "nowhere"},
        {"from": "*", "to": "ok", "when": {"missing": 1}},
        {"from": "*", "to": "ok", "when": {"moving": 1}, "atEnd": "yes"},
        {"from": "*", "to": "ok", "when": [{"param": "moving", "op": "~", "value": 1}]},
        {"from": "*", "to": "ok", "when": {"moving": 1}}
      ],
      "entry": "gone"
    })");
    auto c = parseAnimationController(doc, content.root(), "bad.anim.json");
    ASSERT_NE(c, nullptr);
    // The first "ok" is kept, as its two frames show, and the second is refused as a duplicate.
    ASSERT_EQ(c->clips.size(), 1u);
    EXPECT_EQ(c->clips[0].frames.size(), 2u);
    EXPECT_EQ(c->clips[0].frames[1], nullptr);  // shows nothing but keeps its time
    // A rate of -3 is unusable and is replaced by 8.
    EXPECT_EQ(c->clips[0].fps, 8.0f);
    // Frame 9 lies beyond the two frames, and the other event has no method, so both are dropped.
    EXPECT_TRUE(c->clips[0].events.empty());
    // Just the last one survives. The others name an unknown clip, an unknown parameter, an atEnd
    // that is not a boolean and an unknown operator.
    EXPECT_EQ(c->transitions.size(), 1u);
    // "n" stays even though its default is refused; "odd" goes because its type is unknown.
    EXPECT_EQ(c->parameters.size(), 2u);
    // odd type, n's default, the missing picture, fps, 2 events, the duplicate, the
    // nameless and the empty clip, 4 transitions, entry
    EXPECT_EQ(contentErrorCount(), 14);

    // With no usable clip, or with a document that is not an object, there is no controller at
    // all. These calls follow the count check, so errors they report cannot upset it.
    EXPECT_EQ(parseAnimationController(nlohmann::json::parse(R"({"clips": []})"), content.root(), "x"), nullptr);
    EXPECT_EQ(parseAnimationController(nlohmann::json::parse("[1, 2]"), content.root(), "x"), nullptr);
}

// The content's walking figure: eight directions onto four facings, standing or
// walking, and the ladder over everything.
TEST(FigureAnimationTest, DirectionsMovingAndLadderPickTheClip) {
    World world;
    world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
    std::string error;
    AnimationController* c = loadAnimationController(world, "art/test/figure.anim.json", error);
    ASSERT_NE(c, nullptr) << error;
    GameObject* o = world.createObject("Player");
    o->addComponent<SpriteRenderer>();
    Animator& a = o->addComponent<Animator>();
    a.setController(c);
    // Indexed by direction, which starts at 1, so entry 0 is a filler. Directions 1, 4 and 6 share
    // left, and 3, 5 and 8 share right.
    const char* facing[] = {"", "left", "down", "right", "left", "right", "left", "up", "right"};
    for (int d = 1; d <= 8; ++d) {
        a.setInteger("direction", d);
        a.setInteger("moving", 1);
        a.advance(1.0f / 60);
        EXPECT_EQ(a.currentClip(), std::string("walk_") + facing[d]) << d;
        a.setInteger("moving", 0);
        a.advance(1.0f / 60);
        EXPECT_EQ(a.currentClip(), std::string("idle_") + facing[d]) << d;
    }
    // Direction is still 8 and moving is 1, so the conditions that gave walk_right hold again; the
    // ladder has to win over them.
    a.setBool("ladder", true);
    a.setInteger("moving", 1);
    a.advance(1.0f / 60);
    EXPECT_EQ(a.currentClip(), "climb");
    EXPECT_EQ(o->getComponent<SpriteRenderer>()->sprite, a.currentSprite());
}

}  // namespace
