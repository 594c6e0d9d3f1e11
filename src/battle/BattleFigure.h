#pragma once

#include <string>

struct MonsterFigureParts;
class GameObject;
class World;
struct MonsterData;

// A battle figure as a root of the active scene (picture, animation, Monster and
// the child "shade"); nullptr when the species has no picture.
GameObject* buildBattleFigure(World& world, const MonsterData& species, bool enemySide, const std::string& name,
                              const MonsterFigureParts& parts);
// The colour alpha of a figure's picture and of its "shade".
void setFigureAlpha(GameObject* figure, float alpha);
// The picture a figure shows now (for the status window).
class Sprite;
Sprite* figureSprite(const GameObject* figure);
