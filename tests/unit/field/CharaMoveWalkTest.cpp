/*
 * Checks how characters move and face: wandering, circling, chasing, moves asked for by a script,
 * and the table that turns a vector into a facing number. The test world runs one physics step per
 * frame, so walks and rests are counted in frames. Positions before and after each frame show
 * which steps moved, and the animator's parameters show what the figure displays. Most tests spend
 * one frame first to start the character, and that frame already counts as step 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CharaMoveTestSupport.h"
#include "field/CharaMoveDirection.h"

namespace {

// The small tolerance keeps rounding noise from counting as a step; a real step is 0.05 long.
bool moved(Vec3 a, Vec3 b) { return (a - b).length() > 1e-6f; }

// Which of the next `steps` physics steps moved the character.
std::vector<bool> movingSteps(CharaWorld& w, CharaMove& chara, int steps) {
    std::vector<bool> out;
    for (int i = 0; i < steps; ++i) {
        // The position is taken before the frame, so entry i tells whether step i + 1 from now
        // moved the character.
        const Vec3 before = chara.gameObject().position();
        w.frame();
        out.push_back(moved(before, chara.gameObject().position()));
    }
    return out;
}

// Counts over from up to but not including to. A range that runs past the end is cut short, so too
// few steps show up as a lower count and not as a bad read.
int countTrue(const std::vector<bool>& v, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from; i < to && i < v.size(); ++i) n += v[i] ? 1 : 0;
    return n;
}

TEST(CharaWander, WalksSixteenStepsAndRestsAHundredFromTheHundredAndSixteenth) {
    CharaWorld w;
    CharaMove& chara = w.character({0, 5, 0}, EaseType::None, true);
    chara.random = true;
    w.frame();  // starts it; its first physics step is in this frame
    const Vec3 start = chara.gameObject().position();
    ASSERT_FALSE(moved(start, {0, 5, 0}));
    // Step 1 ran in the frame above; steps 2..116+116+16 follow.
    const std::vector<bool> m = movingSteps(w, chara, 115 + 116 + 16);
    // Entry k is step k + 2, as step 1 was spent above. The walk from step 116 to 131 is therefore
    // entries 114 to 129, the hundred steps of rest are 130 to 229, and the next walk starts at
    // entry 230, step 232.
    EXPECT_EQ(countTrue(m, 0, 114), 0) << "rests until step 116";
    EXPECT_TRUE(m[114]) << "step 116 turns and walks";
    EXPECT_EQ(countTrue(m, 114, 130), 16);
    EXPECT_EQ(countTrue(m, 130, 230), 0);
    EXPECT_EQ(countTrue(m, 230, 246), 16) << "the next cycle 116 steps later";
}

TEST(CharaWander, EachWalkCoversSpeedPerStepInOneDirection) {
    CharaWorld w;
    CharaMove& chara = w.character({0, 0, 0}, EaseType::None, true);
    chara.random = true;
    // The pauses are shortened so that the walk starts on step 4, and the position a is taken
    // after that step. The two measured steps, 5 and 6, then belong to the same walk and must
    // share its direction.
    chara.restPase = 0;
    chara.movePase = 3;
    w.frame();
    w.frames(3);  // the first walk begins on step 4
    const Vec3 a = chara.gameObject().position();
    w.frame();
    const Vec3 b = chara.gameObject().position();
    w.frame();
    const Vec3 c = chara.gameObject().position();
    EXPECT_NEAR((b - a).length(), 0.05f, 1e-5f);
    EXPECT_NEAR((c - b).length(), 0.05f, 1e-5f);
    EXPECT_NEAR((c - b).x, (b - a).x, 1e-5f) << "one direction per walk";
    EXPECT_EQ(chara.Anim->getInteger("moving"), 1);
    // The animation's pace is tied to the walking speed: 0.05 * 1.25 is 0.0625.
    EXPECT_NEAR(chara.Anim->speed, 0.05f * 1.25f, 1e-6f);
}

TEST(CharaWander, StandsStillDuringAConversationAndResumesItsCycle) {
    CharaWorld w;
    CharaMove& chara = w.character({0, 0, 0}, EaseType::None, true);
    chara.random = true;
    w.frame();
    w.frames(115);  // step 116 begins a walk
    const Vec3 walking = chara.gameObject().position();
    ASSERT_TRUE(moved(walking, {0, 0, 0}));
    SysDB.eventFlag = true;
    const std::vector<bool> during = movingSteps(w, chara, 120);
    EXPECT_EQ(countTrue(during, 0, during.size()), 0);
    EXPECT_EQ(chara.Anim->getInteger("moving"), 0);
    EXPECT_FLOAT_EQ(chara.Anim->speed, 0.0f);
    SysDB.eventFlag = false;
    const std::vector<bool> after = movingSteps(w, chara, 130);
    // Steps 237 to 366 are watched here. Walks fall due at 116, 232 and 348; the one at 232 came
    // during the event and is not caught up, so the 16 moves are steps 348 to 363. A count
    // restarted after the event would begin later and not fit its whole walk in.
    EXPECT_EQ(countTrue(after, 0, after.size()), 16) << "the cycle went on counting";
}

TEST(CharaCircle, TurnsOnTheSpotEvenDuringEvents) {
    CharaWorld w;
    CharaMove& chara = w.character({2, 2, 0}, EaseType::None, true);
    chara.customMove = 1;
    SysDB.eventFlag = true;
    w.frame();
    std::vector<int> facings;
    for (int i = 0; i < 30; ++i) {
        w.frame();
        facings.push_back(chara.Anim->getInteger("direction"));
    }
    EXPECT_EQ(chara.gameObject().position(), (Vec3{2, 2, 0}));
    // Thirty readings span 29 turns of 0.25 rad, about 7.25 rad, and a facing covers about 0.79
    // rad. That gives at least nine changes, so the bound of eight leaves some slack.
    int changes = 0;
    for (size_t i = 1; i < facings.size(); ++i) changes += facings[i] != facings[i - 1] ? 1 : 0;
    // 0.25 rad a step: a full turn in about 25 steps, through all eight facings.
    EXPECT_GE(changes, 8);
}

// Neither object has a collider, so the touch is reported by hand. The character has no animator
// either, which the chase must cope with.
TEST(CharaChase, WalksTowardItsTargetAndStopsOnTouchingThePlayer) {
    CharaWorld w;
    CharaMove& chara = w.character({4, 0, 0}, EaseType::None);
    chara.chase = true;
    chara.chaseTarget = w.playerObject;
    w.frame();
    const float x0 = chara.gameObject().position().x;
    w.frames(10);
    const float x1 = chara.gameObject().position().x;
    EXPECT_NEAR(x0 - x1, 10 * 0.05f, 1e-4f);
    chara.onCollisionEnter(*w.playerObject);
    w.frames(5);
    EXPECT_FLOAT_EQ(chara.gameObject().position().x, x1);
}

// A scripted move has to work while the event flag is up, since scripts run during events. The
// stop field is true while EventMove is set, and the frame after it is emptied clears the field
// and puts the figure back to standing without a further step.
TEST(CharaScriptMove, MovesAsAskedThenStopsOnce) {
    CharaWorld w;
    CharaMove& chara = w.character({0, 0, 0}, EaseType::None, true);
    SysDB.eventFlag = true;
    w.frame();
    chara.EventMove = {0, 1, 0};
    w.frames(4);
    EXPECT_NEAR(chara.gameObject().position().y, 4 * 0.05f, 1e-5f);
    EXPECT_TRUE(chara.stop);
    EXPECT_EQ(chara.Anim->getInteger("direction"), 7);
    chara.EventMove = {};
    w.frame();
    EXPECT_FALSE(chara.stop);
    EXPECT_EQ(chara.Anim->getInteger("moving"), 0);
    EXPECT_NEAR(chara.gameObject().position().y, 4 * 0.05f, 1e-5f);
}

// With both pauses at 0 the sign would wander soon, and EventMove asks for a move as well, so
// notCharacter has to win over both.
TEST(CharaScriptMove, ASignNeverMovesEvenWhenAScriptAsks) {
    CharaWorld w;
    CharaMove& sign = w.character({1, 1, 0}, EaseType::PressKey);
    sign.notCharacter = true;
    sign.random = true;
    sign.restPase = 0;
    sign.movePase = 0;
    w.frame();
    sign.EventMove = {1, 0, 0};
    w.frames(10);
    EXPECT_EQ(sign.gameObject().position(), (Vec3{1, 1, 0}));
}

TEST(CharaFacing, StartsFacingItsFirstDirection) {
    CharaWorld w;
    GameObject* o = w.world.createObject("Villager", w.scene);
    // The object stays inactive until firstDirect is set, so the component's start sees (-1, 0),
    // facing 4, and not the default.
    o->setActive(false);
    std::string error;
    o->addComponent<Animator>().controller = loadAnimationController(w.world, "art/test/figure.anim.json", error);
    o->addComponent<CharaMove>().firstDirect = {-1, 0};
    o->setActive(true);
    w.frame();
    EXPECT_EQ(o->getComponent<Animator>()->getInteger("direction"), 4);
}

TEST(CharaFacing, ByDefaultFacesDown) {
    CharaWorld w;
    GameObject* o = w.world.createObject("Villager", w.scene);
    std::string error;
    o->addComponent<Animator>().controller = loadAnimationController(w.world, "art/test/figure.anim.json", error);
    o->addComponent<CharaMove>();
    w.frame();
    EXPECT_EQ(o->getComponent<Animator>()->getInteger("direction"), 2);
}

struct DirectionCase {
    Vec2 v;
    int direction;
};

class DirectionTable : public ::testing::TestWithParam<DirectionCase> {};

// The plane is cut into eight sectors of 45 degrees centred on the axes and diagonals, so the edge
// between 5 and 8 is at 22.5 degrees, about 0.3927 rad, between the 0.39 and 0.395 cases. A zero
// vector counts as facing right. The last case lies just past -180 degrees and must give the same
// facing as (-1, 0).
TEST_P(DirectionTable, AngleToFacingNumber) {
    EXPECT_EQ(charaDirectionNumber(GetParam().v), GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, DirectionTable,
    ::testing::Values(DirectionCase{{0, 0}, 5}, DirectionCase{{1, 0}, 5}, DirectionCase{{1, 1}, 8},
                      DirectionCase{{0, 1}, 7}, DirectionCase{{-1, 1}, 6}, DirectionCase{{-1, 0}, 4},
                      DirectionCase{{-1, -1}, 1}, DirectionCase{{0, -1}, 2}, DirectionCase{{1, -1}, 3},
                      // Just either side of the 22.5 degree edge.
                      DirectionCase{{std::cos(0.39f), std::sin(0.39f)}, 5},
                      DirectionCase{{std::cos(0.395f), std::sin(0.395f)}, 8},
                      DirectionCase{{-1, -0.0001f}, 4}));

}  // namespace
