#pragma once

#include <memory>

#include "engine/object/Component.h"

class MainCamera;

// A map's sky picture: placed above the camera when the map starts and handed
// to the camera, which carries it along with the player.
class BackSky : public Component {
public:
    GameObject* cameraM = nullptr;
    GameObject* player = nullptr;

protected:
    void awake() override;
    void onDestroy() override;

private:
    MainCamera* camera_ = nullptr;
    std::weak_ptr<void> cameraAlive_;
};
