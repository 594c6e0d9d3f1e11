// The battle's shared operations: rule lookups over the working tables, sounds,
// figure moves, the message window, effects and the pop-up numbers.
#include <cmath>

#include "battle/BattleController.h"
#include "battle/BattleSceneFind.h"
#include "battle/BattleTutorial.h"
#include "battle/SkillWindow.h"
#include "battle/TextMove.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/CanvasPoint.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DelayedSound.h"


// A slot counts as filled while it has a figure, even an invisible one. Whether the battler still
// stands is a separate matter, kept in BatDB->death.
FigureSet BattleController::figures() const {
    FigureSet f{};
    for (size_t i = 0; i < f.size(); ++i) f[i] = monster[i] != nullptr;
    return f;
}

// Dereferences the databases without a test. start() returns before the battle begins if one of
// them is missing.
BattleTables BattleController::tables() const {
    return BattleTables{*BatDB, *StatesData, *EnemyData, *AllyData, SysDB.Enemy};
}

// The leading :: picks the free rule function; the bare name would find this method instead.
bool BattleController::Attackable(int i) const { return ::Attackable(*BatDB, figures(), i); }

int BattleController::charaLev(int objNum, int num) const { return ::charaLev(tables(), objNum, num); }

void BattleController::statesCor(int i) { ::statesCor(*BatDB, i); }

// An index outside the list, such as -1, or an empty entry plays nothing, so callers pass sound
// numbers on without checking them.
void BattleController::playSE(int i, int delay) {
    if (!audioSource || i < 0 || static_cast<size_t>(i) >= SE.size() || !SE[static_cast<size_t>(i)]) return;
    startRoutine(delayedSound(audioSource, SE[static_cast<size_t>(i)], delay, 2.0f));
}

void BattleController::startMove(GameObject* obj, Vec3 offset, int frames, int delay) {
    if (obj) startRoutine(relativeMove(obj, offset, frames, delay));
}

// The target is worked out from the position before the delay, not from where the object is when
// the move begins.
Routine BattleController::relativeMove(GameObject* obj, Vec3 offset, int frames, int delay) {
    co_await absoluteMove(obj, obj->localPosition() + offset, frames, delay);
}

Routine BattleController::absoluteMove(GameObject* obj, Vec3 target, int frames, int delay) {
    // Keeps the division below from dividing by zero. With 0 frames the loop is skipped and the
    // object jumps to its target after the delay.
    const int n = frames < 1 ? 1 : frames;
    const Vec3 step = (target - obj->localPosition()) * (1.0f / static_cast<float>(n));
    // Counted before the delay, so a move that is still waiting to begin counts as under way.
    ++moveCount;
    // The parameter frames hides the awaitable of the same name, hence the ::.
    if (delay > 0) co_await ::frames(delay);
    for (int i = 0; i < frames; ++i) {
        obj->setLocalPosition(obj->localPosition() + step);
        co_await nextFrame();
    }
    // Adding the step repeatedly gathers rounding errors; setting the target ends the move exactly
    // there.
    obj->setLocalPosition(target);
    --moveCount;
}

bool BattleController::held() const {
    const Input& in = world().input();
    return in.pointerHeld() || in.key(Key::Z);
}

bool BattleController::released() const {
    const Input& in = world().input();
    return in.pointerReleased() || in.keyUp(Key::Z);
}

Vec2 BattleController::pointer() const { return hitTest_.pointerPoint(world().input()); }

// Shows one message and returns when the player has dismissed it. The strings are taken by value
// because the routine outlives the call that started it. Without a speaker's name the text moves
// up by 40, and the same 40 is taken off at the end.
Routine BattleController::textShow(std::string name, std::string text) {
    messageFlag = true;
    Text* nameText = messageWin ? childText(*messageWin, "Name") : nullptr;
    GameObject* textObj = messageWin ? messageWin->findChild("Text") : nullptr;
    if (messageWin) messageWin->setActive(true);
    if (nameText) nameText->text = name;
    if (textObj) {
        if (auto* t = textObj->getComponent<Text>()) t->text = text;
        if (name.empty()) textObj->setLocalPosition(textObj->localPosition() + Vec3{0, 40, 0});
    }
    const Input& in = world().input();
    // Three waits make one full press: let go of whatever was held before, press, let go again.
    // Without the first, a button still held from the last message would dismiss this one at once.
    co_await until([&in] { return !in.pointerHeld() && !in.key(Key::Z); });
    co_await until([&in] { return in.pointerHeld() || in.keyDown(Key::Z); });
    co_await until([&in] { return !in.pointerHeld() && !in.key(Key::Z); });
    if (textObj && name.empty()) textObj->setLocalPosition(textObj->localPosition() - Vec3{0, 40, 0});
    if (messageWin) messageWin->setActive(false);
    messageFlag = false;
}

// A number outside the table shows nothing and takes one frame, but tutorialNum still advances.
Routine BattleController::TutorialMessage(int num, int increase) {
    if (num >= 0 && num < kTutorialRows)
        co_await textShow(std::string(kTutorialSpeaker), std::string(kTutorialText[static_cast<size_t>(num)]));
    else
        co_await nextFrame();
    tutorialNum += increase;
}

GameObject* BattleController::effectCreate(GameObject* obj, Vec3 pos) {
    if (!obj) return nullptr;
    GameObject* copy = world().instantiate(*obj);
    copy->setActive(true);
    copy->setPosition(pos);
    copy->setRotation(0.0f);
    return copy;
}

// This form returns nothing because the copy does not exist until the delay is over. The source
// object must still exist by then.
void BattleController::effectCreate(GameObject* obj, Vec3 pos, int delay) {
    if (obj) startRoutine(delayEffect(obj, pos, delay));
}

Routine BattleController::delayEffect(GameObject* obj, Vec3 pos, int delay) {
    co_await frames(delay);
    effectCreate(obj, pos);
}

Routine BattleController::textMove(GameObject* obj, Color c, std::string text, int type) const {
    return ::textMove(obj, c, std::move(text), type);
}

void BattleController::showSkillName(int slot, const std::string& name) {
    GameObject* banner = skillName[slot < 4 ? 1 : 0];
    if (!banner) return;
    if (auto* window = banner->getComponent<SkillWindow>()) window->main(name);
}

void BattleController::setTint(Image* image, float brightness) {
    if (image) image->color = {brightness, brightness, brightness, image->color.a};
}

// Takes the first text it finds, from the most specific: the object's own, then its "Name" child,
// then any text below it.
void BattleController::setTextColor(GameObject* obj, Color c) {
    if (!obj) return;
    if (Text* t = obj->getComponent<Text>())
        t->color = c;
    else if (Text* label = childText(*obj, "Name"))
        label->color = c;
    else if (Text* any = obj->getComponentInChildren<Text>())
        any->color = c;
}

void BattleController::setLabel(GameObject* obj, const std::string& label) {
    if (!obj) return;
    if (Text* t = childText(*obj, "Name")) t->text = label;
}

// Draws a line from attacker to defender and hands it to the caller, who must keep it;
// destroyArrows() removes just those stored in lines. Bad slots or missing figures give null.
// Allies are coloured by party position, red, blue, yellow and green; enemies are black.
GameObject* BattleController::Arrow(int attacker, int defender) {
    if (!line || attacker < 0 || attacker > 7 || defender < 0 || defender > 7) return nullptr;
    GameObject* from = monster[static_cast<size_t>(attacker)];
    GameObject* to = monster[static_cast<size_t>(defender)];
    if (!from || !to) return nullptr;
    GameObject* arrow = world().instantiate(*line);
    arrow->setActive(true);
    arrow->setPosition({-10, 0, 0});
    auto* renderer = arrow->getComponent<LineRenderer>();
    if (!renderer) return arrow;
    renderer->startWidth = 0.2f;
    static const Color kColours[4] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}};
    renderer->color = attacker >= 4 ? kColours[attacker - 4] : Color::black();
    const auto point = [](GameObject* figure) {
        GameObject* shade = figure->findChild("shade");
        return (shade ? shade->position() : figure->position()) + Vec3{0, 0, 1};
    };
    renderer->useWorldSpace = true;
    // Start and end would be the same point, so a battler aiming at itself gets a short line one
    // unit to the left and back.
    if (attacker == defender) {
        const Vec3 p = point(from);
        renderer->points = {p, p + Vec3{-1, 0, 0}, p};
    } else {
        renderer->points = {point(from), point(to)};
    }
    return arrow;
}

void BattleController::destroyArrows(int party) {
    if (party < 0 || party > 3) return;
    // The loop takes the pointers by reference so that the stored ones become null, and a second
    // call finds nothing to destroy.
    for (GameObject*& a : lines[static_cast<size_t>(party)]) {
        if (a) world().destroy(a);
        a = nullptr;
    }
}

void BattleController::destroyAllArrows() {
    for (int k = 0; k < 4; ++k) destroyArrows(k);
}
