/*
 * Fits the viewport of the Camera on the same object to the design aspect. This happens once, in
 * awake, from the screen size at that moment; without a Camera nothing is changed.
 */
#include "field/AspectCamera.h"

#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/render/AspectFit.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<AspectCamera>("AspectCamera");
}  // namespace

Rect AspectCamera::fittedViewport(float screenWidth, float screenHeight) {
    return aspectFitViewport(screenWidth, screenHeight, kDesignAspect);
}

void AspectCamera::awake() {
    if (auto* camera = gameObject().getComponent<Camera>())
        camera->viewport = fittedViewport(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}
