#pragma once

#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "field/CharaMoveEaseType.h"

class Animator;
class Camera;
class CharaMovePlayer;
class GameController;
class RectTransform;

// Every map object that moves, turns or starts a script: villagers, signs,
// doors, invisible trigger areas. It wanders, chases or turns on the spot,
// faces the player when they talk, and starts the object's script as its
// `EventTrigger` says.
class CharaMove : public Component {
public:
    // Editor fields.
    bool notCharacter = false;  // signs and trigger areas: no figure, never moves
    float speed = 0.05f;        // distance per physics step
    bool chase = false;
    GameObject* chaseTarget = nullptr;
    bool random = true;
    float restPase = 100.0f;  // physics steps of rest per wander cycle
    float movePase = 15.0f;   // physics steps of walking per wander cycle
    int customMove = 0;       // 1: turns on the spot in a circle
    Vec2 firstDirect{0.0f, -1.0f};
    EaseType EventTrigger = EaseType::None;

    // Working state.
    Vec3 EventMove;  // movement asked for by a script
    bool stop = false;
    Vec2 charaVelocity;
    Animator* Anim = nullptr;
    float moveTime = 0.0f;
    bool trigPlayer = false;
    bool colliPlayer = false;
    Vec2 mousePos;
    GameObject* player = nullptr;
    Vec2 pos;
    Vec2 playerDir;
    CharaMovePlayer* playerMove = nullptr;
    float cos = 0.0f;
    Camera* cameraAsp = nullptr;
    RectTransform* canvas = nullptr;
    GameController* gameCon = nullptr;

    // Faces along `dire` (a zero vector faces right) and shows the walk.
    void charaDirection(Vec2 dire);
    // Starts this object's script.
    void charaEvent();
    bool scriptRunning() const;

    // A tap here talks: just above the touch pad, outside its circle.
    static bool inTalkBand(Vec2 canvasPoint);
    // Facing within 60 degrees of the object counts for a direction-key talk.
    static constexpr float kFacingCos = 0.5f;

    void onTriggerEnter(GameObject& other) override;
    void onTriggerExit(GameObject& other) override;
    void onCollisionEnter(GameObject& other) override;
    void onCollisionExit(GameObject& other) override;

protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    bool talkPressed();
    void talk();
    void findPlayer();
    Vec2 stepVelocity(float u);
    void moveBy(Vec2 delta);
};
