#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"

class Component;
class GameObject;
struct MonsterStates;
class Sprite;
class World;
struct AllyData;
struct CharaDatas;

// Small pieces the box, the lab and the shop share: finding their own objects,
// writing texts and tints, and the pictures of a species.
namespace ScreenParts {

// Inside the screen's own scene first: another screen may hold objects of the
// same name ("StatesWindow") while it unloads.
GameObject* find(const Component& owner, std::string_view name);
GameObject* child(GameObject* parent, std::string_view name);

void setText(GameObject* o, const std::string& text);
void setTextColor(GameObject* o, Color color);
void setChildText(GameObject* parent, std::string_view child, const std::string& text);
void setImage(GameObject* o, Sprite* sprite);
void setTint(GameObject* o, Color color);
void show(GameObject* o, bool on);

// The species' list icon or battle figure; nullptr for no species.
Sprite* speciesIcon(World& world, const MonsterStates* monDB, int id);
Sprite* speciesFigure(World& world, const MonsterStates* monDB, int id);

// Breaks a text into lines of at most `columns` full-width characters (a
// half-width one counts half) so a detail fits its box: the engine's texts do
// not wrap. Rich-text tags take no room and are never split; closing
// punctuation stays at the end of its line rather than starting the next.
std::string wrapText(std::string_view text, int columns);

// Trait ranks 0-5 as shown ("零" ... "Ⅴ"); other numbers give "".
std::string rankName(int rank);

// The traits a monster's species has, with the monster's rank in each:
// names and rank names, one per line, for ranks of 0 or more.
struct TraitLines {
    std::string names;
    std::string ranks;
};
TraitLines traitLines(const AllyData& a, const MonsterStates* monDB, const CharaDatas* charDB);

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPicked{0.5f, 0.56f, 1.0f, 1.0f};
constexpr Color kPressed{0.5f, 0.5f, 1.0f, 1.0f};

}  // namespace ScreenParts
