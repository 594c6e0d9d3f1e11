/*
 * Table checks of which press the guided first battle turns away at each step. Each helper returns
 * -1 to let the press through, or the row number that goes with the refusal. Three separate
 * helpers cover the phase, the skill list and the target mode, so one step can answer the same
 * press differently in each.
 */
#include <gtest/gtest.h>

#include "battle/BattleTutorial.h"

namespace {

TEST(BattleTutorial, EachStepTurnsAwayAllButThePressItTeaches) {
    struct Case { int step, pressed, row; };
    for (const Case c : {
             // Step 0: only a party panel opens a command.
             Case{0, 0, 1}, {0, 3, 1}, {0, 8, 1}, {0, 9, 1}, {0, 10, 1}, {0, 11, 1}, {0, 4, -1}, {0, 7, -1},
             // Step 1: only the decide button.
             Case{1, 8, -1}, {1, 4, 5}, {1, 7, 5}, {1, 0, 5}, {1, 9, 5}, {1, 10, 5}, {1, 11, 5},
             // Step 2: everything but escape.
             Case{2, 11, 7}, {2, 8, -1}, {2, 4, -1}, {2, 0, -1}, {2, 10, -1},
         })
        EXPECT_EQ(tutorialPhaseRefusal(c.step, c.pressed), c.row) << "step " << c.step << " press " << c.pressed;
}

TEST(BattleTutorial, TheSkillListAtStepZeroTakesOnlyItsFirstLine) {
    struct Case { int step, line, row; };
    for (const Case c : {Case{0, 0, -1}, {0, 1, 2}, {0, 9, 2}, {0, 10, 2}, {1, 1, -1}, {2, 10, -1}})
        EXPECT_EQ(tutorialListRefusal(c.step, c.line), c.row) << "step " << c.step << " line " << c.line;
}

// Press 8 shows why the mode matters: at step 0 it is refused with row 3 here, while the phase
// helper refuses it with row 1. From step 1 on this helper lets everything listed through.
TEST(BattleTutorial, TheTargetModeAtStepZeroTakesOnlyAnEnemy) {
    struct Case { int step, pressed, row; };
    for (const Case c : {Case{0, 0, -1}, {0, 3, -1}, {0, 4, 3}, {0, 7, 3}, {0, 8, 3}, {0, 9, -1}, {0, 11, -1},
                         {1, 8, -1}, {2, 5, -1}})
        EXPECT_EQ(tutorialTargetRefusal(c.step, c.pressed), c.row) << "step " << c.step << " press " << c.pressed;
}

}  // namespace
