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

namespace art {

// The periodic tower: a built interior of square floor tiles, some tinted and
// faintly lettered like the cells of a periodic table, brick walls, a runner
// up the climb, braziers to walk past and a dais at the top.
std::string towerFloor(int variant);  // 0 plain, 1-4 a faint element cell, 5 plain
std::string towerBrick(int variant);  // 0 plain, 1-2 a brick or two of another shade
std::string brazier();

// The ancient element ruins: worn flagstones (plain, split, cracked, mossy,
// chipped, or bearing a faded element letter), ashlar walls, rubble to walk over,
// broken columns and fallen blocks that stand where boulders stood.
std::string ruinFlagstone(int variant);  // 0 plain, 1 split, 2 split and cracked, 3 cracked, 4 mossy, 5 chipped
std::string ruinGlyph(char letter);       // a flagstone with a faded letter: H, C, N, O
std::string ruinWall(int variant);        // 0 plain, 1 a cracked block and moss, 2 a chipped block
std::string rubble();
std::string brokenColumn();
std::string fallenBlock();
// A worn bronze disc set in the hall floor, an element symbol inlaid in it.
std::string inlay(char letter);

// Strokes of one capital letter in a box `size` wide and tall at (x, y).
std::string letterStrokes(char letter, int x, int y, int size, const char* color, int width, const char* extra = "");

}  // namespace art
