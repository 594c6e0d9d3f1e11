/*
 * Looks objects up by name within the scene that a given member belongs to, and fetches their
 * Text. Each lookup passes nullptr on when the object or its component is missing, so callers must
 * test the result.
 */
#include "battle/BattleSceneFind.h"

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace {
// Depth first, the object itself before its children, so with duplicate names the first one in
// hierarchy order is returned.
GameObject* findBelow(GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (const auto& c : o.children())
        if (GameObject* hit = findBelow(*c, name)) return hit;
    return nullptr;
}
}  // namespace

GameObject* findInScene(const GameObject& member, std::string_view name) {
    Scene* scene = member.scene();
    if (!scene) return nullptr;
    for (GameObject* root : scene->rootObjects())
        if (GameObject* hit = findBelow(*root, name)) return hit;
    return nullptr;
}

Text* childText(const GameObject& parent, std::string_view nameOrPath) {
    GameObject* o = parent.findChild(nameOrPath);
    return o ? o->getComponent<Text>() : nullptr;
}

Text* textInScene(const GameObject& member, std::string_view name) {
    GameObject* o = findInScene(member, name);
    return o ? o->getComponent<Text>() : nullptr;
}

Text* lineLabel(const GameObject& line) {
    if (Text* t = childText(line, "Label")) return t;
    return line.getComponent<Text>();
}
