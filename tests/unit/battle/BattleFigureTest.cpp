/*
 * Covers the figure that stands for a monster in battle, from the choice of picture and attack
 * kind to the animations of the built object. The first tests call the choosing functions directly
 * with species data. The others build a figure in a world, set animator flags as inputs and step
 * single frames, measuring the drawn rectangle. The attack test also relies on the shared
 * SysDB.animationFlag, which it raises and the animation must clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PresentationRoom.h"
#include "battle/Monster.h"
#include "battle/MonsterFigure.h"
#include "data/MonsterStates.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

MonsterData species(std::string file, std::string mirrored) {
    MonsterData s;
    s.Name = "水素";
    s.FileName = std::move(file);
    s.FileNameMiror = std::move(mirrored);
    return s;
}

struct Figure : ::testing::Test, PresentationRoom {
    MonsterFigureParts parts;
    // Indexed by the value of AttackKind, in the same order as parts.attackEffects, so a test can
    // compare a figure's effect with the pointer expected for its kind.
    GameObject* hits[kAttackKinds] = {};

    void SetUp() override {
        world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        for (int k = 0; k < kAttackKinds; ++k) {
            hits[k] = make(("Attack" + std::to_string(k)).c_str());
            parts.attackEffects.push_back(hits[k]);
        }
    }
    // Measures the rectangle as drawn, so movement made by the animation counts wherever it is
    // applied.
    float centreX(const GameObject& f) const {
        const Rect r = f.getComponent<SpriteRenderer>()->worldRect();
        return r.x + r.width / 2;
    }
};

TEST(FigurePicture, EnemiesUseTheMirroredPictureOrFlipTheirOwn) {
    struct Case {
        const char* file;
        const char* mirrored;
        bool enemy;
        const char* path;
        bool flipX;
    };
    // A mirrored picture is used as it is, without a flip; flipping is the fallback for an enemy
    // that has none. With no picture at all, even an enemy is not flipped.
    const Case cases[] = {
        {"monsters/001", "monsters/001_m", false, "monsters/001", false},
        {"monsters/001", "monsters/001_m", true, "monsters/001_m", false},
        {"monsters/001", "", true, "monsters/001", true},
        {"monsters/001", "", false, "monsters/001", false},
        {"", "", true, "", false},
    };
    for (const auto& c : cases) {
        const FigurePicture p = figurePicture(species(c.file, c.mirrored), c.enemy);
        EXPECT_EQ(p.path, c.path) << c.file << " " << c.enemy;
        EXPECT_EQ(p.flipX, c.flipX) << c.file << " " << c.enemy;
    }
}

TEST(FigureAttackKind, ComesFromTheGrowth) {
    struct Case {
        int attack, magic, water;
        AttackKind kind;
    };
    // Water decides first: {3, 9, 1} is Liquid despite its high magic. Otherwise attack is weighed
    // against magic: 10 to 4 is Punch and 7 to 6 Slash, a tie at 6 goes to Bite, and 5 to 9 is
    // Gas.
    const Case cases[] = {
        {10, 4, 0, AttackKind::Punch}, {7, 6, 0, AttackKind::Slash}, {5, 9, 0, AttackKind::Gas},
        {6, 7, 0, AttackKind::Bite},   {6, 6, 0, AttackKind::Bite},  {10, 4, 1, AttackKind::Liquid},
        {3, 9, 1, AttackKind::Liquid},
    };
    for (const auto& c : cases) {
        MonsterData s;
        s.AttackGrow = c.attack;
        s.MagicGrow = c.magic;
        s.Water = c.water;
        EXPECT_EQ(attackKindOf(s), c.kind) << c.attack << " " << c.magic << " " << c.water;
    }
}

TEST_F(Figure, CarriesItsPictureShadeAnimatorAndAttack) {
    MonsterData s = species("monsters/001", "monsters/001_m");
    s.Water = 1;  // a splashing attack
    GameObject* f = buildMonsterFigure(world, s, true, "Enemy1", nullptr, parts);
    auto* body = f->getComponent<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->sprite, nullptr);
    // The species names no folder or extension; the loaded path has "art/" in front and ".svg"
    // behind.
    EXPECT_EQ(body->sprite->path(), "art/monsters/001_m.svg");
    GameObject* shade = f->findChild("shade");
    ASSERT_NE(shade, nullptr);
    ASSERT_NE(shade->getComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_LT(shade->getComponent<SpriteRenderer>()->sortingOrder, body->sortingOrder) << "drawn under the figure";
    auto* monster = f->getComponent<Monster>();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->AttackEffect, hits[static_cast<int>(AttackKind::Liquid)]);
    EXPECT_GT(monster->AttackDelay, 0);
    EXPECT_EQ(f->getComponent<Animator>()->currentClip(), "idle");
}

TEST_F(Figure, TheAttackLungesTowardsTheOtherSideAndEndsByClearingTheFlags) {
    struct Case {
        bool enemy;
        const char* mirrored;
        float towards;  // +1: to +x
    };
    // The last row is an enemy whose own picture is flipped. It must still lunge towards +x, so
    // the flip may not reverse the movement.
    const Case cases[] = {{true, "monsters/001_m", 1}, {false, "monsters/001_m", -1}, {true, "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.enemy ? "enemy " : "party ") + c.mirrored);
        GameObject* f = buildMonsterFigure(world, species("monsters/001", c.mirrored), c.enemy, "Figure", nullptr, parts);
        auto* animator = f->getComponent<Animator>();
        const int delay = f->getComponent<Monster>()->AttackDelay;
        run(1);
        const float rest = centreX(*f);
        // Raised by hand before the attack starts; the loop below takes its clearing as the end of
        // the animation.
        SysDB.animationFlag = true;
        animator->setBool("attack", true);
        float furthest = 0;
        int furthestAt = 0, ended = -1;
        // The limit of 90 frames stops an attack that does not end; ended then stays -1 and fails
        // the ASSERT_GT below.
        for (int frame = 1; frame <= 90 && ended < 0; ++frame) {
            run(1);
            // The sign makes a lunge positive for both sides: a party figure moving by -0.3 counts
            // as 0.3.
            const float moved = (centreX(*f) - rest) * c.towards;
            // The small margin keeps rounding noise, while the figure holds its full reach, from
            // moving furthestAt to a later frame.
            if (moved > furthest + 1e-5f) {
                furthest = moved;
                furthestAt = frame;
            }
            if (!SysDB.animationFlag) ended = frame;
        }
        EXPECT_GT(furthest, 0.2f) << "a visible lunge";
        // AttackDelay is counted in frames, with five frames of slack for the reach to peak.
        EXPECT_LE(furthestAt, delay + 5) << "at full reach when the hit lands";
        ASSERT_GT(ended, delay + 5) << "the attack animation outlasts the hit";
        EXPECT_FALSE(animator->getBool("attack"));
        run(1);
        EXPECT_EQ(animator->currentClip(), "idle");
        EXPECT_FLOAT_EQ(centreX(*f), rest) << "back in place";
        // Removes the figure and lets a frame pass before the next case builds another with the
        // same name.
        world.destroy(f);
        run(1);
    }
}

// Unlike the attack, casting does not end by itself: the clip must still be playing after 30
// frames, and clearing the flag brings the figure back to its starting height within two.
TEST_F(Figure, CastingHoversUntilTheMagicFlagIsCleared) {
    GameObject* f = buildMonsterFigure(world, species("monsters/001", "monsters/001_m"), false, "Ally1", nullptr, parts);
    auto* animator = f->getComponent<Animator>();
    auto* body = f->getComponent<SpriteRenderer>();
    run(1);
    const float ground = body->worldRect().y;
    animator->setBool("magic", true);
    float highest = ground;
    for (int i = 0; i < 30; ++i) {
        run(1);
        highest = std::max(highest, body->worldRect().y);
    }
    EXPECT_EQ(animator->currentClip(), "magic");
    EXPECT_GT(highest, ground + 0.05f);
    animator->setBool("magic", false);
    run(2);
    EXPECT_EQ(animator->currentClip(), "idle");
    EXPECT_FLOAT_EQ(body->worldRect().y, ground);
}

TEST_F(Figure, ASpeciesWithoutAPictureStillGetsAFigure) {
    GameObject* f = buildMonsterFigure(world, species("", ""), true, "Enemy2", nullptr, parts);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(f->getComponent<Monster>(), nullptr);
    // No expectation follows; the frames are run to show that the figure's components can update
    // without a picture.
    run(3);
}

}  // namespace
