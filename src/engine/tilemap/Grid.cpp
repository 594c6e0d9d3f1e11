/*
 * Converts between world positions and integer cells by way of the grid object's local space,
 * where cellSize scales each axis.
 */
#include "engine/tilemap/Grid.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<Grid>("Grid").field("cellSize", &Grid::cellSize);

// A size that is zero, negative or NaN counts as 1. Flooring sends -3 with size 2 to cell -2,
// where a cast would give -1. The negated comparisons also catch NaN, which ends at the lower
// bound.
int floorCell(float v, float size) {
    if (!(size > 0.0f)) size = 1.0f;
    const float c = std::floor(v / size);
    // Coordinates from content are bounded; clamp rather than overflow on wild ones.
    if (!(c > -1.0e9f)) return -1000000000;
    if (!(c < 1.0e9f)) return 1000000000;
    return static_cast<int>(c);
}
}  // namespace

Vec3Int Grid::localToCell(Vec3 local, Vec3 size) {
    return {floorCell(local.x, size.x), floorCell(local.y, size.y), floorCell(local.z, size.z)};
}

Vec3Int Grid::worldToCell(Vec3 world) const { return localToCell(gameObject().worldToLocal(world), cellSize); }

Vec3 Grid::cellToWorld(Vec3Int cell) const {
    return gameObject().localToWorld({cell.x * cellSize.x, cell.y * cellSize.y, cell.z * cellSize.z});
}

Vec3 Grid::getCellCenterWorld(Vec3Int cell) const {
    // Only x and y move by half a cell; z stays on the cell's plane.
    return gameObject().localToWorld(
        {(cell.x + 0.5f) * cellSize.x, (cell.y + 0.5f) * cellSize.y, cell.z * cellSize.z});
}
