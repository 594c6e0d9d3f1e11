#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/routine/Routine.h"

class GameObject;

// Display width of a pop-up text: 1 for each ASCII letter and digit, 2 for every
// other character (kana, kanji, punctuation, spaces).
int getByte(std::string_view utf8);

// The pop-up's texts: its own, three offset outline copies and the face.
inline constexpr const char* kPopupChildTexts[] = {"DamageDown", "DamageLeft", "DamageRight", "Damage"};
inline constexpr int kPopupLifeFrames = 70;
inline constexpr int kPopupFadeAfter = 50;

// Floats a number or short text over a battler and removes it after 70 frames.
// obj is a copy of the number display already on the battle canvas; c colours the
// face; type 0 rises and sinks, 1 rises and slows, 2 rises and sinks with a wobble,
// anything else removes the pop-up at once. Wide texts shrink to stay inside it.
Routine textMove(GameObject* obj, Color c, std::string text, int type);
