#pragma once

#include <string_view>

// What the tile under the player's feet does to a step, decided by the tile's
// name alone (tile sets are named after their pictures, so the name carries the
// terrain).
struct TileKind {
    // Step sound 0-5 (an index into the player's step clips); -1 is silent.
    int sound = -1;
    bool ladder = false;      // climbing: half speed
    bool footprints = false;  // sand and snow keep prints
    bool ice = false;         // skating with momentum
    float steep = 0.0f;       // slope: walking sideways drifts up (1) or down (-1)
    // The name asked for a number in a part that is not one (a broken tile name).
    bool badChip = false;

    bool operator==(const TileKind&) const = default;
};

// The kind of a tile by its name ("m_sand_8", "t_cave03", "ice"). Names that fit
// no rule are silent and do nothing.
TileKind classifyTile(std::string_view name);
