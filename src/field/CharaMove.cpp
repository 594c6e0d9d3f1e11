/*
 * Links a map object to the player, the game controller and its animator when it wakes, and
 * provides what its per-frame code builds on: facing, starting the script and contact flags. The
 * contact callbacks only record that the player is there; update() reads the flags and decides
 * whether the script starts.
 */
#include "field/CharaMove.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "field/CharaMoveDirection.h"
#include "field/CharaMovePlayer.h"
#include "field/CharaMoveScript.h"
#include "field/GameController.h"

namespace {
const auto registration = ComponentType<CharaMove>("CharaMove")
                              .field("notCharacter", &CharaMove::notCharacter)
                              .field("speed", &CharaMove::speed)
                              .field("chase", &CharaMove::chase)
                              .field("chaseTarget", &CharaMove::chaseTarget)
                              .field("random", &CharaMove::random)
                              .field("restPase", &CharaMove::restPase)
                              .field("movePase", &CharaMove::movePase)
                              .field("customMove", &CharaMove::customMove)
                              .field("firstDirect", &CharaMove::firstDirect)
                              .field("EventTrigger", &CharaMove::EventTrigger);
}  // namespace

void CharaMove::awake() {
    // Stays null for signs and trigger areas, which makes charaDirection() do nothing for them. It
    // has to be set before the call at the end of awake().
    if (!notCharacter) Anim = gameObject().getComponent<Animator>();
    if (GameObject* controller = world().find("GameController")) {
        gameCon = controller->getComponent<GameController>();
        canvas = gameCon ? gameCon->canvas : nullptr;
    }
    cameraAsp = nullptr;
    findPlayer();
    playerDir = firstDirect;
    charaDirection(firstDirect);
}

// May find no player yet; talk() calls it again while the pointer is null.
void CharaMove::findPlayer() {
    player = world().find("Player");
    playerMove = player ? charaMovePlayerOf(*player) : nullptr;
}

void CharaMove::charaDirection(Vec2 dire) {
    if (notCharacter || !Anim) return;
    Anim->setInteger("direction", charaDirectionNumber(dire));
    Anim->setInteger("moving", 1);
}

// Starts only the first script among the components, in their order; without one, nothing happens.
void CharaMove::charaEvent() {
    for (const auto& c : gameObject().components()) {
        if (auto* script = dynamic_cast<CharaEventScript*>(c.get())) {
            script->main();
            return;
        }
    }
}

// Asks the same first script that charaEvent() starts, so update() can hold back an OnTrigger
// script that is still waiting with the event flag down.
bool CharaMove::scriptRunning() const {
    for (const auto& c : gameObject().components())
        if (auto* script = dynamic_cast<const CharaEventScript*>(c.get())) return script->running();
    return false;
}

// The flag stays up until the player leaves, so update() can act in any later frame, for instance
// once a menu has closed.
void CharaMove::onTriggerEnter(GameObject& other) {
    if (other.name() == "Player") trigPlayer = true;
}

void CharaMove::onTriggerExit(GameObject& other) {
    if (other.name() == "Player") trigPlayer = false;
}

void CharaMove::onCollisionEnter(GameObject& other) {
    if (other.name() == "Player") colliPlayer = true;
}

void CharaMove::onCollisionExit(GameObject& other) {
    if (other.name() == "Player") colliPlayer = false;
}
