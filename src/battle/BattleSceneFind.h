#pragma once

#include <string_view>

class GameObject;
class Text;

// Finding the battle's objects by name inside its own scene (hidden ones too):
// other scenes loaded under the battle have objects of the same names.
GameObject* findInScene(const GameObject& member, std::string_view name);
// The text of a child of `parent` by name or path; nullptr when there is none.
Text* childText(const GameObject& parent, std::string_view nameOrPath);
// The text of the object of that name in the scene.
Text* textInScene(const GameObject& member, std::string_view name);
// The label of a list line: its child "Label", else its own text.
Text* lineLabel(const GameObject& line);
