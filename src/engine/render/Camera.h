#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "engine/render/CameraView.h"

// An orthographic camera looking down the z axis from its object's position.
// Screen points are in pixels with the origin at the bottom-left of the screen;
// viewport points are 0..1 across the camera's own viewport.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the view's height, in world units
    Rect viewport{0, 0, 1, 1};      // normalised part of the screen drawn into
    float depth = 0.0f;             // cameras draw in ascending depth
    Color backgroundColor{0.08f, 0.09f, 0.14f, 1.0f};
    bool clearViewport = true;      // fill the viewport with the background first
    int cullingMask = -1;           // bit n set: draws renderers of layer n

    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The screen the game draws to (Screen::width() x Screen::height()).
    static Vec2 screenSize();
    // The viewport in screen pixels (origin bottom-left).
    Rect pixelRect() const { return pixelRect(screenSize()); }
    Rect pixelRect(Vec2 screen) const;
    float aspect() const { return aspect(screenSize()); }
    float aspect(Vec2 screen) const;

    // z of a screen point is the distance in front of the camera; conversions keep it.
    Vec3 worldToScreenPoint(Vec3 world) const { return worldToScreenPoint(world, screenSize()); }
    Vec3 worldToScreenPoint(Vec3 world, Vec2 screen) const;
    Vec3 screenToWorldPoint(Vec3 screen) const { return screenToWorldPoint(screen, screenSize()); }
    Vec3 screenToWorldPoint(Vec3 screenPoint, Vec2 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const { return worldToViewportPoint(world, screenSize()); }
    Vec3 worldToViewportPoint(Vec3 world, Vec2 screen) const;

    // The mapping used to draw into a target of the given size.
    CameraView view(int targetWidth, int targetHeight) const;

    uint64_t creationOrder() const { return serial_; }

    // Active cameras of a world, in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras(World& world);
    // The camera on the object named "Main Camera", else the first in drawing order.
    static Camera* main(World& world);

private:
    float halfWidth(Vec2 screen) const { return orthographicSize * aspect(screen); }
    uint64_t serial_;
};
