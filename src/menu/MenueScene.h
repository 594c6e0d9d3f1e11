#pragma once

#include <string>
#include <string_view>

class GameObject;
class Text;

// Small lookups the menu's screens share.

// `parent` itself or the first object of that name below it (depth first).
GameObject* findUnder(GameObject* parent, std::string_view name);
// The object's text, nullptr without one.
Text* textOf(GameObject* object);
void setText(GameObject* object, const std::string& text);
// Sets the text broken into lines that fit the object's own rectangle.
void setWrapped(Text* text, const std::string& content);
