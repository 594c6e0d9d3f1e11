#pragma once

#include "engine/object/Component.h"
#include "engine/tilemap/Vec3Int.h"

// The cell layout shared by the tile map layers under one object ("Grid"): cells of
// cellSize world units with cell (0, 0) at the object's origin.
class Grid : public Component {
public:
    Vec3 cellSize{1, 1, 1};

    Vec3Int worldToCell(Vec3 world) const;
    // The lower-left corner of a cell, in world units.
    Vec3 cellToWorld(Vec3Int cell) const;
    Vec3 getCellCenterWorld(Vec3Int cell) const;

    // Cell of a point given in the grid object's local units (floors, so -0.5 is cell -1).
    static Vec3Int localToCell(Vec3 local, Vec3 cellSize);
};
