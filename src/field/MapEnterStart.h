#pragma once

#include <string>

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

class Scene;
enum class LoadSceneMode;

// Starts the field directly, as the game does once the title is done: loads the
// camera scene, puts the player at `position`, loads `map` on top and makes it
// the active scene, then unloads its own scene. For headless walks and for
// looking at maps without playing through the title.
class MapEnterStart : public Component {
public:
    std::string map = "Scenes/Village1";
    Vec3 position{-10.5f, 3.5f, 0.0f};

protected:
    void start() override;

private:
    void loaded(Scene& scene, LoadSceneMode mode);
};
