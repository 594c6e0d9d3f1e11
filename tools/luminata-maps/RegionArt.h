#pragma once

#include <string>

// Tile pictures of the desert and the sulphur volcano, in the field's style (see
// TileArt.h): flat ground, ink-outlined things with a soft shadow. Ground
// pictures keep the plain colour at every edge so any two of them lie side by
// side without a seam.
namespace art {

// A wall of ridged rock like the cave's, in other colours; `seam` (or nullptr)
// is a glowing crack along its lower ridge.
std::string ridgedWall(const char* rock, const char* top, const char* dark, const char* seam);

// Desert: sand in plain, rippled and pebbly cells; dry tufts, bones and
// flowers to walk over; cacti and sandstone boulders that stand where boulders stood.
std::string desertSand(int variant);  // 0 plain, 1 ripples, 2 pebbles, 3 a hummock, 4 plain
std::string dryGrass();
std::string bones();
std::string desertFlowers();
std::string cactus();
std::string sandstoneRock();

// Volcano: scorched rock in plain, scoria, ash and glowing-crack cells; vents,
// sulphur crystals and steam to walk over; a lava boulder.
std::string volcanicRock(int variant);  // 0 plain, 1 scoria, 2 ash, 3 glowing crack, 4 plain
std::string vent();
std::string sulphurCrystals();
std::string steam();
std::string lavaRock();

}  // namespace art
