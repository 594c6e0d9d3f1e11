#pragma once

#include <vector>

class Text;
class World;

// Screens the drawing benchmarks share.

// A field-sized scene: a camera and 300 sprites over the 828 x 1475 screen, 60 of
// them animated walkers, all of them moving (so the drawing order changes).
void buildSpriteField(World& world);

// A canvas of 200 texts in a 4 x 50 grid, a quarter of them with rich-text tags.
std::vector<Text*> buildTextGrid(World& world);
