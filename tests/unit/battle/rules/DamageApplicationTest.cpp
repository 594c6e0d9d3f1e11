/*
 * Checks how applyDamage turns a value, a mode and a hit flag into a change of HP or SP and into
 * the mode that is finally reported. The first test walks through the modes and the two protective
 * states, the second follows a battler through its fall and a further blow.
 */
#include <gtest/gtest.h>

#include "RuleRoom.h"
#include "battle/rules/DamageApplication.h"

namespace {

// The order of the checks shows in the rows: a miss wins over the mode, and invincibility is
// consulted before glass, so the glass is not spent. Only positive damage meets these protections;
// decay and healing pass both.
TEST(DamageApplication, ModesAndTheirChanges) {
    struct Case {
        const char* what;
        int value, mode;
        bool hit;
        bool invincible, glass;
        int expectedMode;
        int hp, sp;      // after, from 50 HP and 50 SP of 100
        bool glassLeft;
    };
    const Case cases[] = {
        {"damage", 20, kModeDamage, true, false, false, kModeDamage, 30, 50, false},
        {"negative damage heals", -20, kModeDamage, true, false, false, kModeHeal, 70, 50, false},
        {"a miss changes nothing", 20, kModeDamage, false, false, false, kModeMiss, 50, 50, false},
        {"invincible cancels damage", 20, kModeDamage, true, true, false, kModeInvincible, 50, 50, false},
        {"invincible keeps the glass", 20, kModeDamage, true, true, true, kModeInvincible, 50, 50, true},
        {"glass cancels one hit and breaks", 20, kModeDamage, true, false, true, kModeGlass, 50, 50, false},
        {"absorbed damage heals through the glass", -20, kModeDamage, true, false, true, kModeHeal, 70, 50, true},
        {"decay passes invincible", 20, kModeDecay, true, true, false, kModeDecay, 30, 50, false},
        {"decay passes glass", 20, kModeDecay, true, false, true, kModeDecay, 30, 50, true},
        {"healing", 20, kModeHeal, true, true, true, kModeHeal, 70, 50, true},
        {"SP", 20, kModeSP, true, false, false, kModeSP, 50, 70, false},
        {"a pop-up changes nothing", 0, kModePopup, true, false, false, kModePopup, 50, 50, false},
        {"a missed pop-up shows Miss", 0, kModePopup, false, false, false, kModeMiss, 50, 50, false},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(4);
        // Starting halfway leaves room for 20 points either way, so neither end of the range hides
        // a wrong change.
        room.setHP(4, 50);
        room.setSP(4, 50);
        room.buff(4, 36) = c.invincible ? 1 : 0;
        room.buff(4, 37) = c.glass ? 3 : 0;
        const Application a = applyDamage(room.battle, 4, c.value, c.mode, c.hit);
        EXPECT_EQ(a.mode, c.expectedMode) << c.what;
        EXPECT_EQ(room.db.States[4][kHP], c.hp) << c.what;
        EXPECT_EQ(room.db.States[4][kSP], c.sp) << c.what;
        // Glass is used up by the hit it cancels, so its counter drops from 3 straight to 0.
        EXPECT_EQ(room.buff(4, 37) > 0, c.glassLeft) << c.what;
    }
}

// 500 damage far exceeds the HP, which must stop at 0 rather than go negative.
TEST(DamageApplication, AFatalHitReportsTheFall) {
    RuleRoom room;
    room.place(0);
    const Application a = applyDamage(room.battle, 0, 500, kModeDamage, true);
    EXPECT_TRUE(a.shake);
    EXPECT_TRUE(a.change.fell);
    EXPECT_TRUE(room.db.death[0]);
    // Damage to the fallen changes nothing and cannot bring it back.
    const Application again = applyDamage(room.battle, 0, 500, kModeDamage, true);
    // The fall is reported once, on the blow that causes it, so a second blow does not announce it
    // again.
    EXPECT_FALSE(again.change.fell);
    EXPECT_EQ(room.db.States[0][kHP], 0);
}

}  // namespace
