/*
 * Finds the player's movement by interface, returning the first matching component, which the
 * object still owns.
 */
#include "field/CharaMovePlayer.h"

#include "engine/object/GameObject.h"

CharaMovePlayer* charaMovePlayerOf(GameObject& player) {
    for (const auto& c : player.components())
        if (auto* link = dynamic_cast<CharaMovePlayer*>(c.get())) return link;
    return nullptr;
}
