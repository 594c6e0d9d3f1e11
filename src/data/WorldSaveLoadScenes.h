#pragma once

#include <memory>

#include "data/SaveLoadScenes.h"
#include "engine/core/Signal.h"

class World;

// The save slot's scene access on the running world: objects by name among the
// active objects of every loaded scene, scene loads through the scene manager.
class WorldSaveLoadScenes final : public SaveLoadScenes {
public:
    // `owner` is the life token of the component the listener calls back into;
    // once it is gone the scene manager drops the listener by itself.
    WorldSaveLoadScenes(World& world, std::weak_ptr<void> owner);

    std::optional<FoundObject> findObject(std::string_view name) override;
    void setWorldPosition(std::string_view name, Vec3 position) override;
    std::string activeSceneName() override;
    void setActiveScene(std::string_view sceneName) override;
    void loadSceneAdditive(std::string_view path) override;
    void unloadSceneAsync(std::string_view sceneName) override;
    void setSceneLoadedListener(std::function<void(std::string_view sceneName)> listener) override;

private:
    World& world_;
    std::weak_ptr<void> owner_;
    int listenerToken_ = 0;
};
