#include "field/DarkMask.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<DarkMask>("DarkMask");
}  // namespace

// Moves the mask along with the player while inDarkRegion accepts the position; otherwise it stays
// where it was last placed.
void DarkMask::awake() { player = world().find("Player"); }

void DarkMask::update() {
    // Looks again each frame until a player exists.
    if (!player) {
        player = world().find("Player");
        if (!player) return;
    }
    pos = player->position() + Vec3{0.0f, 0.0f, -1.0f};
    if (inDarkRegion(pos)) gameObject().setPosition(pos);
}
