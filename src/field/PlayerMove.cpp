/*
 * Turns input or a script's EventMove into one movement per physics step and applies what the
 * ground does to it. fixedUpdate drives the rest in a fixed order: read the input, add the ice
 * slide, scale to speed, face, look up the tile, then handle sounds, prints and encounters before
 * moving. The tile layers are borrowed from the scene holding "Grid" and are dropped when that
 * scene unloads. SysDB shares event, item and encounter state with other code.
 */
#include "field/PlayerMove.h"

#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/Encount.h"
#include "field/FieldCanvas.h"
#include "field/PlayerMoveInput.h"

namespace {
const auto registration = ComponentType<PlayerMove>("PlayerMove")
                              .field("speed", &PlayerMove::speed)
                              .field("dir", &PlayerMove::dir)
                              .field("SE", &PlayerMove::SE)
                              .field("preFoot", &PlayerMove::preFoot)
                              .field("footPrint", &PlayerMove::footPrint);

Text* textIn(GameObject* o) { return o ? o->getComponentInChildren<Text>() : nullptr; }
RectTransform* rectOf(GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }
}  // namespace

// Copies only the editor fields. Found objects, the grid and step counters start at their
// defaults, so a copy looks up its own in awake instead of sharing the original's.
PlayerMove::PlayerMove(const PlayerMove& other)
    : Component(other),
      speed(other.speed),
      dir(other.dir),
      SE(other.SE),
      preFoot(other.preFoot),
      footPrint(other.footPrint) {}

void PlayerMove::awake() {
    World& w = world();
    M_name = w.find("M_name");
    M_message = w.find("M_message");
    M_text = w.find("M_text");
    nameText = textIn(M_name);
    messageText = textIn(M_text);
    tutorialText = textIn(w.find("TutorialText"));
    nameRect = rectOf(M_name);
    messageRect = rectOf(M_message);
    textRect = rectOf(M_text);
    canvas = rectOf(w.find("Canvas"));
    cameraAsp = nullptr;

    mapEffect = w.find("MapEffect");
    Anim = gameObject().getComponent<Animator>();
    audioS = gameObject().getComponent<AudioSource>();
    body_ = gameObject().getComponent<Rigidbody2D>();

    w.scenes().sceneUnloaded.add(
        [this](Scene& scene) {
            if (gridScene_ && &scene == gridScene_) dropGrid();
        },
        lifeToken());

    // Both positions start equal, so the first step sees no motion to slide on.
    pos1 = pos2 = gameObject().position().xy();
    getGrid();
}

void PlayerMove::onDestroy() { dropGrid(); }

// The Tilemap pointers belong to the unloading scene, so everything taken from it is cleared
// together; fixedUpdate searches again on the next moving step.
void PlayerMove::dropGrid() {
    grid = nullptr;
    gridScene_ = nullptr;
    enc = nullptr;
    tile.clear();
    gridCount = 0;
}

// Keeps the old state if no "Grid" exists. A child without a Tilemap leaves a null entry, which
// lookUpTile skips, and children past kMaxLayers are ignored.
void PlayerMove::getGrid() {
    GameObject* found = world().find("Grid");
    if (!found) return;
    grid = found;
    gridScene_ = found->scene();
    enc = found->getComponent<Encount>();
    gridCount = 0;
    tile.clear();
    tile.reserve(kMaxLayers);
    for (const auto& child : found->children()) {
        if (tile.size() == kMaxLayers) break;
        tile.push_back(child->getComponent<Tilemap>());
        ++gridCount;
    }
}

// A skater turns round by tapping beside the pad, above it.
void PlayerMove::update() {
    if (!Skate) return;
    const Input& input = world().input();
    if (!input.pointerReleased()) return;
    if (PlayerSteer::inTalkBand(FieldCanvas::fromScreen(input.pointerPosition()))) backSkate = !backSkate;
}

// A pointer that steers replaces the keys rather than adding to them. The result has length 1 or
// 0, so the distance from the pad's centre does not change the speed.
Vec2 PlayerMove::inputVector() {
    const Input& input = world().input();
    rightKey = input.key(Key::Right);
    leftKey = input.key(Key::Left);
    upKey = input.key(Key::Up);
    downKey = input.key(Key::Down);
    Vec2 v = PlayerSteer::keyVector(rightKey, leftKey, upKey, downKey);
    if (Anim) Anim->setBool("ladder", Ladder);
    if (input.pointerHeld()) {
        mousePos = FieldCanvas::fromScreen(input.pointerPosition());
        if (auto steer = PlayerSteer::pointerVector(mousePos)) {
            v = steer->vector;
            if (steer->onPad) SysDB.moveMenue = true;
        }
    }
    return PlayerSteer::unitOrZero(v);
}

void PlayerMove::stopWalking() {
    // AnimFlag is set again by faceWhileMoving, so the animator is stopped once per halt and not
    // on every idle step.
    if (!AnimFlag) return;
    if (Anim) {
        Anim->speed = 0.0f;
        Anim->setInteger("moving", 0);
    }
    AnimFlag = false;
    // The first step of the next walk then sounds at once.
    step = stepTime;
}

void PlayerMove::fixedUpdate() {
    Vec2 v = inputVector();
    // Positions are frozen during an event, so scripted movement is not recorded as sliding motion
    // while it runs.
    if (!SysDB.eventFlag) {
        pos1 = pos2;
        pos2 = gameObject().position().xy();
    }
    // On ice the last step's motion outweighs the input: the skater slides on.
    if (Skate) {
        const Vec2 motion = pos2 - pos1;
        // At the default speed a skating step covers 0.15, which adds a vector of length 15
        // against an input of length 1. Once the skater is blocked and moves 0.03125 or less, the
        // input alone decides the direction.
        if (motion.length() > 0.03125f) v += motion * 100.0f;
    }
    // Stored before EventMove takes over, so it holds the player's input and slide, not the
    // scripted movement.
    SysDB.playerVelocity = Vec3(v);
    if (SysDB.eventFlag) v = EventMove;
    if (v.x == 0.0f && v.y == 0.0f) {
        stopWalking();
        return;
    }

    const float length = v.length();
    // Only the direction of v survives: an EventMove of (3, 4) has length 5 and at speed 0.1
    // becomes (0.06, 0.08). The zero check above keeps this division valid.
    v = v * ((Skate ? speed * 1.5f : speed) / length);
    if (Anim) Anim->speed = speed * 1.25f;
    faceWhileMoving(v);
    if (!grid) getGrid();

    ++step;
    if (!SysDB.hasuFlag && !Skate) ++encount;
    expireItem();
    // Must run before updateSkating, which reads the tile's ice flag and may change step and
    // stepTime; the sound and print tests below depend on both.
    lookUpTile();
    updateSkating();
    if (tileNum != -1 && step >= stepTime && !SysDB.hasuFlag) startRoutine(se(tileNum, 0));
    leaveFootprints();
    // Reset only after the sound and the footprint have both tested the same count.
    if (step >= stepTime) step = 0;
    checkEncounter();

    // A slope turns part of a sideways walk into climbing or sliding down it.
    if (steep != 0.0f) {
        // With steep 1, a move of (0.1, 0) becomes (0.1, 0.1) and is scaled back to about (0.071,
        // 0.071), so climbing is no faster than walking on the flat. dir was set earlier and keeps
        // the unsloped direction.
        v += Vec2{0.0f, steep * v.x};
        const float sloped = v.length();
        if (sloped > 0.0f) v = v * (speed / sloped);
    }
    if (Ladder) v = v * 0.5f;
    moveBy(v);
}

void PlayerMove::checkEncounter() {
    if (encount < SysDB.encount) return;
    // The count starts again whether or not the map has battles.
    encount = 0;
    if (enc) enc->main();
}

// An active body moves through physics; without one the position is set directly.
void PlayerMove::moveBy(Vec2 delta) {
    if (body_ && body_->isActiveAndEnabled()) {
        body_->moveAndSlide(delta);
        return;
    }
    gameObject().setPosition(gameObject().position() + Vec3(delta));
}
