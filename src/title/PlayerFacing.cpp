/*
 * Passes direction (1, 0) to the player's PlayerMove, if it has one.
 */
#include "title/PlayerFacing.h"

#include "engine/object/GameObject.h"
#include "field/PlayerMove.h"

void facePlayerRight(GameObject& player) {
    if (auto* move = player.getComponent<PlayerMove>()) move->playerDirection(Vec2(1.0f, 0.0f));
}
