/*
 * Loads the real effects scene and checks that the battle can copy its templates. The fixture
 * loads the scene before each test and keeps its single root, under which the tests look up
 * templates by name. Sprite effects need a picture and a lifetime, the number display needs its
 * texts, and one copy is run frame by frame until it disappears.
 */
#include <gtest/gtest.h>

#include <string>

#include "PresentationRoom.h"
#include "battle/Effect.h"
#include "battle/TextMove.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {

// The shipped effect templates, loaded the way the battle loads them.
struct EffectsFile : ::testing::Test, PresentationRoom {
    GameObject* root = nullptr;

    // A failed ASSERT here keeps the test body from running, so the tests can use root without
    // checking it.
    void SetUp() override {
        world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        // Compares with a count taken beforehand, so errors counted earlier do not fail this load.
        const int before = contentErrorCount();
        Scene* s = world.scenes().loadSceneNow("Scenes/BattleEffects", LoadSceneMode::Additive);
        ASSERT_NE(s, nullptr) << world.scenes().lastError();
        EXPECT_EQ(contentErrorCount(), before) << "the file loads without a content error";
        ASSERT_EQ(s->rootObjects().size(), 1u);
        root = s->rootObjects().front();
    }
};

TEST_F(EffectsFile, HoldsEveryEffectNumberAndTheNormalAttacksAsSleepingTemplates) {
    EXPECT_EQ(root->name(), "BattleEffects");
    EXPECT_FALSE(root->activeSelf()) << "templates never show by themselves";
    std::vector<std::string> names;
    for (int n = 0; n < 70; ++n) names.push_back("Effect" + std::to_string(n));
    for (int k = 0; k < 5; ++k) names.push_back("Attack" + std::to_string(k));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject* t = root->findChild(name);
        ASSERT_NE(t, nullptr);
        // This one is built from texts instead of a sprite; the next test covers it.
        if (name == "Effect19") continue;
        auto* sprite = t->getComponent<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->sprite, nullptr) << "its picture loads";
        auto* e = t->getComponent<Effect>();
        ASSERT_NE(e, nullptr);
        EXPECT_GT(e->autoDelete, 0.0f) << "removes itself";
    }
}

TEST_F(EffectsFile, TheNumberDisplayHasItsFiveTextsWithTheFaceOnTop) {
    GameObject* t = root->findChild("Effect19");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->getComponent<Text>(), nullptr);
    for (const char* name : kPopupChildTexts) {
        ASSERT_NE(t->findChild(name), nullptr) << name;
        EXPECT_NE(t->findChild(name)->getComponent<Text>(), nullptr) << name;
    }
    EXPECT_EQ(t->child(t->childCount() - 1)->name(), "Damage") << "drawn last, over the outline";
}

TEST_F(EffectsFile, ACopyAtABattlerFadesAndIsGoneWithinItsTime) {
    GameObject* copy = world.instantiate(*root->findChild("Effect12"));
    // The template's root is inactive, so the copy is moved to the top level and switched on to
    // run.
    copy->setParent(nullptr);
    copy->setActive(true);
    const float seconds = copy->getComponent<Effect>()->autoDelete;
    // Rounds the lifetime up to frames at 60 a second and adds 60 more: 0.5 s gives 30 + 60 = 90.
    // The copy must still exist after that many frames and be gone two later.
    const int life = static_cast<int>(seconds * 60.0f + 0.999f) + 60;
    run(life);
    EXPECT_NE(world.find("Effect12(Clone)"), nullptr);
    run(2);
    EXPECT_EQ(world.find("Effect12(Clone)"), nullptr);
}

}  // namespace
