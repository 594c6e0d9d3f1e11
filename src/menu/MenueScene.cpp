/*
 * Finds objects by name below a parent and fills in their texts, passing null through so that a
 * missing object or label just leaves the screen as it was.
 */
#include "menu/MenueScene.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/TextWrap.h"

GameObject* findUnder(GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    if (parent->name() == name) return parent;
    for (const auto& child : parent->children())
        if (GameObject* found = findUnder(child.get(), name)) return found;
    return nullptr;
}

Text* textOf(GameObject* object) { return object ? object->getComponent<Text>() : nullptr; }

void setText(GameObject* object, const std::string& text) {
    if (Text* t = textOf(object)) t->text = text;
}

void setWrapped(Text* text, const std::string& content) {
    if (!text) return;
    const float width = rectSizeOf(text->gameObject()).x;
    // Without a positive width there is nothing to wrap to, so the content goes in unbroken.
    text->text = width > 0.0f ? wrapText(content, text->fontSize, width) : content;
}
