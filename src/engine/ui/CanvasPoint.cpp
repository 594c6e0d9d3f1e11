/*
 * Turns a screen pixel into an object's local coordinates, placing its root canvas first so that
 * the inverse transform matches the current screen size or camera.
 */
#include "engine/ui/CanvasPoint.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

Vec2 screenPointToLocal(GameObject& rect, Vec2 screen, const Camera* camera) {
    if (Canvas* canvas = rootCanvasOf(rect)) canvas->refreshPlacement();
    Vec3 world{screen.x, screen.y, 0.0f};
    if (camera) {
        world = camera->screenToWorldPoint({screen.x, screen.y, 0.0f});
        world.z = 0.0f;
    }
    return rect.worldToLocal(world).xy();
}
