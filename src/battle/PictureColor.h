#pragma once

#include "engine/core/Color.h"

class GameObject;
class Text;

// Battle figures and effects are drawn either as world sprites or as canvas
// images; the fades colour whichever picture the object has.
void setPictureColor(GameObject& object, Color color);

// The object's own text, if it shows one.
Text* ownText(const GameObject& object);
