#pragma once

#include <string>

// The field's tile pictures as SVG elements, drawn top-down with light from the
// upper left. Each function draws into a box of whole 48-pixel cells at (0, 0)
// and never past it, so the pictures can share one atlas.
namespace art {

constexpr int kCell = 48;

// Ground, one cell each.
std::string grass(int variant);       // 0 plain, 1 tufts, 2 tiny flowers
std::string tallGrass();
std::string caveFloor(int variant);   // 0 plain, 1 pebbles
std::string caveWall();
std::string ladder();
std::string snow(int variant);
std::string ice();

// Objects over the ground.
std::string flowers(int variant);     // 0 red and yellow, 1 white and blue
std::string bush();
std::string rock();
std::string sign();
std::string fence();                  // a rail between posts, left to right
std::string stump();
std::string tree();                   // 1 x 2 cells: crown above, trunk below
std::string pine();                   // 1 x 2 cells, darker, for deep woods
std::string house(const std::string& roof, const std::string& roofShade);  // 4 x 4 cells
std::string lab();                    // 6 x 5 cells
std::string well();                   // 2 x 2 cells
std::string flowerBed();              // 2 x 1 cells

// People, one cell, facing down.
std::string villager(const std::string& hair, const std::string& shirt, const std::string& legs);

}  // namespace art
