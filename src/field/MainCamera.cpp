/*
 * Keeps the view and the sky in place relative to the player, working out cameraPosition anew in
 * each lateUpdate that has a player.
 */
#include "field/MainCamera.h"

#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<MainCamera>("MainCamera").field("batDB", &MainCamera::batDB);
}  // namespace

void MainCamera::awake() {
    player = world().find("Player");
    playerT = player;
    canvas = gameObject().findChild("Advertisement/black");
    startRoutine(fade());
}

// The view starts black and is revealed once the first frames have settled.
Routine MainCamera::fade() {
    co_await frames(10);
    if (canvas) canvas->setActive(false);
}

void MainCamera::skySet(GameObject* sky, int x, int y, int sg) {
    skyBack = sky;
    sx = x;
    sy = y;
    ssg = sg;
}

// Only x and y follow; z stays the camera's own. A player at (3, 10) puts the camera at (3, 5).
Vec3 MainCamera::followPosition() const {
    const Vec3 at = playerT ? playerT->position() : gameObject().position();
    return {at.x, at.y - kPlayerAboveCentre, gameObject().position().z};
}

void MainCamera::lateUpdate() {
    // The lookup is repeated each frame until a player exists.
    if (!playerT) {
        player = playerT = world().find("Player");
        if (!playerT) return;
    }
    cameraPosition = followPosition();
    // With cameraMove off the camera stays put, but cameraPosition is still current, so the sky
    // goes on following the player.
    if (SysDB.cameraMove) gameObject().setPosition(cameraPosition);
    if (skyBack) skyBack->setPosition(cameraPosition + Vec3{0.0f, kSkyAbove, 0.0f});
}
