#pragma once

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

class AudioSource;
class GameController;

// On a map's "Grid": when the map starts, records it as the current map, starts
// the map-name banner and chooses the map's music. Maps marked `special` choose
// their music by where the player stands.
class MapEnter : public Component {
public:
    int BGM = -1;
    int special = 0;
    GameObject* obj = nullptr;
    AudioSource* audioS = nullptr;
    GameController* gameCon = nullptr;
    Vec3 playerPos;
    bool rePlay = false;

    // Chooses and starts the music; the music already playing is left alone.
    void bgm();

    // The music number for a map kind and a player position (-1: silence).
    static int musicNumber(int special, int bgm, Vec2 at);

protected:
    // Runs once the map scene has been made the active scene.
    void start() override;
};
