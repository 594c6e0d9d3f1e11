#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Vec.h"

// What the save slot asks of the scene engine: object positions by name and the
// scene loads of a full load. The field wires it to the scene manager; tests use
// a fake.
class SaveLoadScenes {
public:
    struct FoundObject {
        std::string name;  // the object's own name (a lookup by path may differ)
        Vec3 position;     // world position
    };

    virtual ~SaveLoadScenes() = default;

    virtual std::optional<FoundObject> findObject(std::string_view name) = 0;
    // Moves the object that findObject(name) finds.
    virtual void setWorldPosition(std::string_view name, Vec3 position) = 0;

    virtual std::string activeSceneName() = 0;
    virtual void setActiveScene(std::string_view sceneName) = 0;
    virtual void loadSceneAdditive(std::string_view path) = 0;
    virtual void unloadSceneAsync(std::string_view sceneName) = 0;
    // While set, the listener hears the name of every scene that finishes
    // loading; an empty function removes it.
    virtual void setSceneLoadedListener(std::function<void(std::string_view sceneName)> listener) = 0;
};
