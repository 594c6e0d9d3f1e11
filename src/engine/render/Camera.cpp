/*
 * Converts between world, viewport and screen coordinates for an orthographic camera and finds the
 * cameras of a world. The conversions use the viewport after it is cut to the screen, so points
 * agree with the visible picture. Cameras enter a shared registry when constructed and leave it by
 * serial when destroyed; allCameras filters and sorts that registry, and main picks from its
 * result.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/render/LiveRegistry.h"

namespace {
// A static inside the function is built on first use, so a camera constructed during static
// initialisation still finds a ready registry.
LiveRegistry<Camera>& cameras() {
    static LiveRegistry<Camera> all;
    return all;
}
}  // namespace

static const auto registration = ComponentType<Camera>("Camera")
                                     .field("orthographicSize", &Camera::orthographicSize)
                                     .field("viewport", &Camera::viewport)
                                     .field("depth", &Camera::depth)
                                     .field("backgroundColor", &Camera::backgroundColor)
                                     .field("clearViewport", &Camera::clearViewport)
                                     .field("cullingMask", &Camera::cullingMask);

Camera::Camera() : serial_(cameras().add(this)) {}
// The copy registers itself for a serial of its own; taking over the other's would make its
// destructor remove the wrong entry.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      viewport(other.viewport),
      depth(other.depth),
      backgroundColor(other.backgroundColor),
      clearViewport(other.clearViewport),
      cullingMask(other.cullingMask),
      serial_(cameras().add(this)) {}
Camera::~Camera() { cameras().remove(serial_); }

Vec2 Camera::screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

Rect Camera::pixelRect(Vec2 screen) const {
    // A viewport reaching past the screen is cut to it, as the picture is.
    const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    // Clamping the far edge rather than the width keeps the visible part: x = -0.25 with width 1
    // on an 800 pixel screen gives 0 to 600.
    const float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    const float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
    return {x0 * screen.x, y0 * screen.y, std::max(0.0f, x1 - x0) * screen.x, std::max(0.0f, y1 - y0) * screen.y};
}

float Camera::aspect(Vec2 screen) const {
    const Rect r = pixelRect(screen);
    // An empty viewport yields 1 instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::worldToScreenPoint(Vec3 world, Vec2 screen) const {
    const Vec3 v = worldToViewportPoint(world, screen);
    const Rect r = pixelRect(screen);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world, Vec2 screen) const {
    const Vec3 c = gameObject().position();
    const float hh = orthographicSize, hw = halfWidth(screen);
    // A camera without a visible area has no scale, so points map to the viewport's centre.
    if (!(hh > 0) || !(hw > 0)) return {0.5f, 0.5f, world.z - c.z};
    // Measured from the view's low edge: with the camera at x = 10 and half width 5, world x 12.5
    // gives 0.75. The z result is the offset from the camera.
    return {(world.x - (c.x - hw)) / (2 * hw), (world.y - (c.y - hh)) / (2 * hh), world.z - c.z};
}

// Reverses worldToScreenPoint, so point.z is an offset from the camera and not a world z. If the
// pixel rectangle is empty, the camera's centre is used.
Vec3 Camera::screenToWorldPoint(Vec3 point, Vec2 screen) const {
    const Vec3 c = gameObject().position();
    const Rect r = pixelRect(screen);
    const float hh = orthographicSize, hw = halfWidth(screen);
    const float u = r.width > 0 ? (point.x - r.x) / r.width : 0.5f;
    const float v = r.height > 0 ? (point.y - r.y) / r.height : 0.5f;
    return {c.x - hw + u * 2 * hw, c.y - hh + v * 2 * hh, c.z + point.z};
}

CameraView Camera::view(int targetWidth, int targetHeight) const {
    const Vec2 target{static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    const Rect r = pixelRect(target);
    CameraView v;
    v.center = gameObject().position().xy();
    v.halfHeight = orthographicSize;
    v.halfWidth = halfWidth(target);
    // Flips y to count from the opposite edge: on a 600 pixel high target, a rectangle at y = 0
    // with height 150 starts at 450.
    v.pixels = {r.x, target.y - (r.y + r.height), r.width, r.height};
    // The full view is twice orthographicSize high, so 600 pixels with size 5 gives 60 pixels per
    // unit.
    v.pixelsPerUnit = orthographicSize > 0 ? r.height / (2 * orthographicSize) : 0.0f;
    v.layerMask = cullingMask;
    return v;
}

std::vector<Camera*> Camera::allCameras(World& world) {
    std::vector<Camera*> out;
    cameras().forEach([&](Camera* c) {
        if (c->isActiveAndEnabled() && c->gameObject().world() == &world) out.push_back(c);
    });
    // Creation order already holds; a stable sort by depth keeps it for ties.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// Takes the first camera on an object with this name in depth order, else the one with the lowest
// depth. Disabled cameras are already filtered out, so a disabled main camera gives way to
// another; nullptr means the world has no active camera.
Camera* Camera::main(World& world) {
    const auto all = allCameras(world);
    for (Camera* c : all)
        if (c->gameObject().name() == "Main Camera") return c;
    return all.empty() ? nullptr : all.front();
}
