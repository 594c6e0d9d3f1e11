#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/CameraView.h"

class RenderTarget;

// Base of everything a camera draws in the world (sprites, lines, tile layers).
// Each frame the world drawer takes the active renderers of the world and draws
// them for every camera in one order: ascending sortingOrder, then higher y first
// (farther up the top-down map is farther away), then creation order.
class Renderer : public Component {
public:
    int sortingOrder = 0;
    int layer = 0;  // 0-31, matched against Camera::cullingMask

    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

    uint64_t creationOrder() const { return serial_; }

    // The y the order compares; the object's world y unless overridden.
    virtual float sortY() const;
    // World rectangle covered, so cameras skip what they cannot see; none = always draw.
    virtual std::optional<Rect> worldBounds() const { return std::nullopt; }
    virtual void draw(const CameraView& view, RenderTarget& target) = 0;

    // The active renderers of a world in drawing order.
    static std::vector<Renderer*> inDrawingOrder(World& world);

private:
    uint64_t serial_;
};
