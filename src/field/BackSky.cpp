#include "field/BackSky.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "field/MainCamera.h"

namespace {
const auto registration = ComponentType<BackSky>("BackSky");
}  // namespace

void BackSky::awake() {
    cameraM = world().find("Main Camera");
    player = world().find("Player");
    if (!cameraM) return;
    gameObject().setPosition(cameraM->position() + Vec3{0.0f, MainCamera::kSkyAbove, 0.0f});
    camera_ = cameraM->getComponent<MainCamera>();
    if (!camera_) return;
    cameraAlive_ = camera_->lifeToken();
    camera_->skySet(&gameObject(), 1, 1, 0);
}

// The map goes before the camera scene does: the camera must not keep a sky
// that no longer exists.
void BackSky::onDestroy() {
    if (camera_ && !cameraAlive_.expired() && camera_->skyBack == &gameObject()) camera_->skySet(nullptr, 0, 0, 0);
}
