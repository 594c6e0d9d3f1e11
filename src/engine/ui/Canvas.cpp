/*
 * Lays a root canvas over the screen or a camera's view and converts points between its world
 * space and screen pixels. Placement and both conversions branch on the same question, whether the
 * camera field leads to a Camera component, so they agree on what a world position means. Without
 * one, world positions are already pixels and pass through unchanged.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration =
    ComponentType<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder).field("camera", &Canvas::camera);

const Camera* cameraOf(const GameObject* object) {
    return object ? object->getComponent<Camera>() : nullptr;
}

float safeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

bool Canvas::isRoot() const {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::refreshPlacement() {
    if (!isRoot()) return;
    GameObject& self = gameObject();
    Vec3 centre;
    Vec2 unit;  // world size of one canvas unit
    if (const Camera* cam = cameraOf(camera)) {
        const Vec3 at = cam->gameObject().position();
        centre = {at.x, at.y, 0.0f};
        const float h = 2.0f * cam->orthographicSize;
        // With orthographicSize 5 the view is 10 world units high, so one canvas unit is 10 / 1475
        // high. Width is scaled separately, so a view of another shape stretches the units.
        unit = {h * cam->aspect() / kWidth, h / kHeight};
    } else {
        centre = {Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f};
        unit = {Screen::width() / kWidth, Screen::height() / kHeight};
    }
    self.setPosition(centre);
    self.setRotation(0.0f);
    Vec3 parentScale{1, 1, 1};
    if (const GameObject* p = self.parent()) parentScale = p->lossyScale();
    // Dividing by the parent's world scale cancels it: a unit of 1 under a parent scaled 2 needs
    // local scale 0.5.
    self.setLocalScale({safeDiv(unit.x, parentScale.x), safeDiv(unit.y, parentScale.y), 1.0f});
}

Vec2 Canvas::worldToScreen(Vec3 world) const {
    if (const Camera* cam = cameraOf(camera)) {
        const Vec3 s = cam->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    return world.xy();
}

Vec3 Canvas::screenToWorld(Vec2 screen) const {
    if (const Camera* cam = cameraOf(camera)) {
        Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0.0f});
        w.z = 0.0f;
        return w;
    }
    return {screen.x, screen.y, 0.0f};
}

Canvas* rootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // The walk goes on past the first canvas, so the outermost one wins.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}
