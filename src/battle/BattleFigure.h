#pragma once

#include <string>

class GameObject;
class World;
struct MonsterData;

// A battle figure as a root of the active scene: the species' picture (its mirrored
// picture on the enemy side) with the child "shade" under it. nullptr when the
// species has no picture that loads.
GameObject* buildBattleFigure(World& world, const MonsterData& species, bool enemySide, const std::string& name,
                              float pixelsPerUnit);
// The colour alpha of a figure's picture and of its "shade".
void setFigureAlpha(GameObject* figure, float alpha);
// The picture a figure shows now (for the status window).
class Sprite;
Sprite* figureSprite(const GameObject* figure);
