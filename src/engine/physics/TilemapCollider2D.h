#pragma once

#include "engine/physics/Collider2D.h"

// The solid tiles of the Tilemap on the same object as static shapes: a solid tile
// without shapes of its own fills its cell (runs of such cells are merged into
// rectangles), other solid tiles bring their shapes. Stacked depths count as one
// plane. Rebuilt when the map changes. allTilesSolid makes every tile solid (a
// collision layer).
class TilemapCollider2D : public Collider2D {
public:
    bool allTilesSolid = false;

protected:
    void buildShapes(ShapeSink& sink) const override;
    void appendSignature(std::vector<float>& out) const override;
};
