/*
 * Colours an object's sprite and canvas image, whichever it has, and looks up its text component,
 * which may be null.
 */
#include "battle/PictureColor.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void setPictureColor(GameObject& object, Color color) {
    if (auto* sprite = object.getComponent<SpriteRenderer>()) sprite->color = color;
    if (auto* image = object.getComponent<Image>()) image->color = color;
}

Text* ownText(const GameObject& object) { return object.getComponent<Text>(); }
