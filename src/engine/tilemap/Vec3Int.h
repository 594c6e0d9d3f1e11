#pragma once

#include <cstddef>
#include <functional>

// An integer cell of a grid: x, y in cells (y up), z the depth of a stacked tile
// inside one layer (0 normally, 1 stacked above, -1 below).
struct Vec3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vec3Int() = default;
    constexpr Vec3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vec3Int&) const = default;
    constexpr Vec3Int operator+(Vec3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
};

template <>
struct std::hash<Vec3Int> {
    size_t operator()(const Vec3Int& v) const noexcept {
        size_t h = static_cast<size_t>(static_cast<unsigned>(v.x)) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<size_t>(static_cast<unsigned>(v.y)) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<size_t>(static_cast<unsigned>(v.z)) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return h;
    }
};
