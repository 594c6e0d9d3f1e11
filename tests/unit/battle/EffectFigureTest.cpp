/*
 * Runs copies of effect templates frame by frame and checks how they turn, fade, move, spawn
 * sparks and remove themselves. The templates sit under an inactive root and only their detached
 * copies play, so a test can also check that the template keeps its own state. Operations such as
 * delete, Damage and meteorFire are reached through events in a small animation clip, the same
 * route an authored animation takes. Timing is counted in stepped frames, which makes each run
 * call part of the expectation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PresentationRoom.h"
#include "battle/Effect.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {

struct EffectRoom : ::testing::Test, PresentationRoom {
    Sprite picture{"spark", nullptr, Vec2{1, 1}, SpriteRequest{}};
    GameObject* templates = nullptr;

    void SetUp() override {
        templates = make("BattleEffects");
        templates->setActive(false);
    }
    // A template under the inactive root, as the effects file holds them.
    GameObject* authored(const char* name, float autoDelete, Vec3 rotation = {}) {
        GameObject* t = make(name, templates);
        t->addComponent<SpriteRenderer>().sprite = &picture;
        auto& e = t->addComponent<Effect>();
        e.autoDelete = autoDelete;
        e.rotation = rotation;
        return t;
    }
    // The copy is detached before it is placed, so the inactive root cannot hold it back and the
    // position is not relative to a parent.
    GameObject* create(GameObject* t, Vec3 at = {}) {
        GameObject* copy = world.instantiate(*t);
        copy->setParent(nullptr);
        copy->setPosition(at);
        return copy;
    }
    float alpha(GameObject* o) { return o->getComponent<SpriteRenderer>()->color.a; }
};

TEST_F(EffectRoom, TurnsToItsRotationWhenItAppears) {
    GameObject* copy = create(authored("Effect10", -1, {0, 0, 35}));
    run(1);
    EXPECT_FLOAT_EQ(copy->rotation(), 35.0f);
}

// Half a second is 30 frames. The frame after the wait draws 60/60, so the fade becomes visible
// one frame later, and the copy is gone 91 frames after creation: 1 + 29 + 1 + 1 + 58 + 1.
TEST_F(EffectRoom, AutoDeleteFadesAfterItsTimeOverSixtyFramesThenRemoves) {
    GameObject* copy = create(authored("Effect4", 0.5f));
    run(1);  // starts: 30 frames of waiting from here
    run(29);
    EXPECT_EQ(alpha(copy), 1.0f);
    run(1);
    EXPECT_FLOAT_EQ(alpha(copy), 1.0f) << "the first fade step is 60/60";
    run(1);
    EXPECT_FLOAT_EQ(alpha(copy), 59.0f / 60.0f);
    run(58);
    EXPECT_NEAR(alpha(copy), 1.0f / 60.0f, 1e-6f);
    EXPECT_FALSE(copy->destroyPending());
    run(1);
    EXPECT_TRUE(copy->destroyPending() || templates->parent() == nullptr);
    EXPECT_EQ(world.find("Effect4(Clone)"), nullptr);
}

// Both -1 and other negative values mean no removal, and so does 0, which must not be read as
// "remove at once". The 600 frames are far longer than the 91 a half-second effect lives.
TEST_F(EffectRoom, AutoDeleteOfZeroOrBelowNeverFadesOrRemoves) {
    for (float never : {0.0f, -1.0f, -0.5f}) {
        GameObject* copy = create(authored("Effect1", never));
        run(600);
        EXPECT_EQ(alpha(copy), 1.0f) << never;
        EXPECT_FALSE(copy->destroyPending()) << never;
    }
}

// An effect whose animation calls the operations as events.
struct EffectEvents : EffectRoom {
    // Owns the controllers, because an Animator is given only a raw pointer. Holding them by
    // unique_ptr keeps those pointers valid when the vector grows.
    std::vector<std::unique_ptr<AnimationController>> anims;
    // Three frames at 30 per second: frame k shows on game frames 2k and 2k + 1.
    GameObject* withEvent(const char* name, std::string method, int atFrame = 1) {
        auto& anim = anims.emplace_back(std::make_unique<AnimationController>());
        anim->source = "test.anim.json";
        AnimationController::Clip clip{"play", {&picture, &picture, &picture}, 30, false, {{atFrame, method}}, {}};
        anim->clips.push_back(clip);
        GameObject* t = authored(name, -1);
        t->addComponent<Animator>().controller = anim.get();
        return t;
    }
};

TEST_F(EffectEvents, DeleteRemovesTheFigureAtOnce) {
    GameObject* copy = create(withEvent("Effect67", "delete"));
    run(1);
    EXPECT_FALSE(copy->destroyPending());
    run(1);
    EXPECT_EQ(world.find("Effect67(Clone)"), nullptr);
}

// The event carries its arguments in its text, so this also covers parsing "Damage(6, 2, 0)". Six
// steps start at 6/2 and lose 1 each time, which ends 3 above the start at 100.
TEST_F(EffectEvents, DamageRisesSlowingHoldsFadesBothTextsBlueAndRemoves) {
    GameObject* t = withEvent("Effect25", "Damage(6, 2, 0)", 0);
    t->addComponent<Text>().text = "UP";
    GameObject* second = make("Second", t);
    second->addComponent<Text>().text = "UP";
    t->getComponent<Effect>()->child = second;

    GameObject* copy = create(t, {0, 100, 0});
    run(1);  // the clip's first frame sends the event
    Effect* e = copy->getComponent<Effect>();
    EXPECT_EQ(e->child, copy->findChild("Second")) << "a copy fades its own child, not the template's";
    run(2 + 6);
    // (6/2 - i) for i = 0..5: 3 + 2 + 1 + 0 - 1 - 2
    EXPECT_FLOAT_EQ(copy->position().y, 103.0f);
    run(39);
    Text* own = copy->getComponent<Text>();
    Text* other = copy->findChild("Second")->getComponent<Text>();
    EXPECT_EQ(own->color, (Color{0.3f, 0.3f, 1, 1}));
    EXPECT_EQ(other->color, own->color);
    EXPECT_EQ(t->getComponent<Text>()->color, Color::white()) << "the template is untouched";
    // The fade goes down in twentieths: after 19 more frames 1/20 is left, and the next frame
    // removes the copy instead of drawing it at zero.
    run(19);
    EXPECT_FLOAT_EQ(own->color.a, 1.0f / 20.0f);
    run(1);
    EXPECT_EQ(world.find("Effect25(Clone)"), nullptr);
}

// The sparks go under the object named "movie", which the effect is never handed, so it has to
// exist in the scene beforehand. Ninety frames are enough for the nine sparks after the first, and
// thirty more show that no eleventh follows.
TEST_F(EffectEvents, MeteorFireScattersTenSparksOverTheOpeningFilm) {
    GameObject* movie = make("movie");
    GameObject* spark = authored("spark", -1);
    GameObject* t = withEvent("meteor", "meteorFire");
    t->getComponent<Effect>()->effect = {spark};
    GameObject* copy = create(t, {2, 3, 0});
    run(2);
    EXPECT_EQ(movie->childCount(), 1u);
    run(10 * 9);
    ASSERT_EQ(movie->childCount(), 10u);
    run(30);
    EXPECT_EQ(movie->childCount(), 10u) << "ends after the tenth";
    for (auto& s : movie->children()) {
        // Each spark stands ten to the right of the meteor, which was placed at (2, 3, 0).
        EXPECT_EQ(s->position(), (Vec3{12, 3, 0}));
        EXPECT_EQ(s->localScale(), (Vec3{4, 4, 4}));
        EXPECT_GE(s->rotation(), 0.0f);
        EXPECT_LE(s->rotation(), 359.0f);
        // An Effect turns to its own rotation field when it starts, so a turn given only to the
        // object would be overwritten on the spark's first frame.
        EXPECT_EQ(s->getComponent<Effect>()->rotation.z, s->rotation()) << "keeps its turn once it starts";
    }
    (void)copy;
}

// The first copy has no film to hang sparks on; the second has the film but an empty effect list.
// The 120 frames outlast the 92 in which the test above gets all ten sparks.
TEST_F(EffectEvents, MeteorFireWithoutTheFilmOrASparkDoesNothing) {
    GameObject* t = withEvent("meteor", "meteorFire", 0);
    create(t);
    run(120);
    GameObject* t2 = withEvent("meteor2", "meteorFire", 0);
    make("movie");
    create(t2);  // no effect[0]
    run(120);
    EXPECT_EQ(world.find("movie")->childCount(), 0u);
}

}  // namespace
