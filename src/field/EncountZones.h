#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/core/Vec.h"

// The random-battle zones: which enemies live where and in what numbers.
struct EncounterZone {
    std::span<const int> enemies;
    // Draw weight of each enemy, same length as enemies.
    std::span<const int> weights;
    // Weights of a group of 1, 2, 3 and 4 enemies.
    std::array<int, 4> groupWeights{};
    // A battle background the zone forces, -1 for the map's own.
    int background = -1;
    // A story-flag index that must be non-zero before the zone has battles, -1 for none.
    int neededEvent = -1;
};

inline constexpr int kEncounterZoneCount = 19;

// Zone 0-18, or nullptr for any other number.
const EncounterZone* encounterZone(int zone);

// The zone of layout `mapNum` (0-7) at a world position, or -1 where no battles
// happen (and for every other layout number).
int encounterZoneAt(int mapNum, Vec2 position);

// Draws a group from a zone's tables with the game's generator: the enemy IDs of
// enemy slots 0-3, or nothing when the tables have no enemy or no weight.
std::optional<std::array<float, 4>> drawEncounterGroup(std::span<const int> ene, std::span<const int> enePar,
                                                       const std::array<int, 4>& numPar);
