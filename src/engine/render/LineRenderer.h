#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/render/Renderer.h"

// A thick polyline in world units: width goes from startWidth at the first point
// to endWidth at the last (endWidth < 0 keeps startWidth), with mitred joints.
class LineRenderer : public Renderer {
public:
    static constexpr size_t kMaxPoints = 4096;

    std::vector<Vec3> points;
    bool useWorldSpace = true;  // false: points are in the object's local space
    float startWidth = 0.1f;
    float endWidth = -1.0f;
    Color color = Color::white();

    void setPosition(size_t index, Vec3 p);
    void setPositionCount(size_t count);

    std::optional<Rect> worldBounds() const override;
    void draw(const CameraView& view, RenderTarget& target) override;

    // The outline as triangles in world units, three corners each (tests and drawing).
    std::vector<Vec2> triangles() const;

private:
    std::vector<Vec2> worldPoints() const;
};
