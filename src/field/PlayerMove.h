#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClipField.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "engine/tilemap/Vec3Int.h"
#include "field/CharaMovePlayer.h"

class Animator;
class AudioSource;
class Camera;
class Encount;
class RectTransform;
class Rigidbody2D;
class Scene;
class Sprite;
class Text;
class Tilemap;

// The player on the field (object "Player"): every physics step the arrow keys
// or the pointer become a free movement (no snapping to tiles), the figure faces
// it, and the tile under the feet decides the step sound, ladders, footprints,
// ice and slopes. It also counts steps for random battles and ends the lure and
// repel items. Event scripts walk the player through EventMove.
class PlayerMove : public Component, public CharaMovePlayer {
public:
    // The most tile layers a map has under "Grid".
    static constexpr size_t kMaxLayers = 20;
    // Layers drawn over the player have a higher order and are not walked on.
    static constexpr int kTopLayerOrder = 10;

    // Distance per physics step.
    float speed = 0.1f;
    // The last movement (after scaling); characters read where the player faces.
    Vec2 dir{0.0f, -1.0f};
    // Movement a script asks for, used instead of input while an event runs.
    Vec2 EventMove;
    // Step sounds by sound kind 0-5.
    std::vector<AudioClipPtr> SE;
    GameObject* preFoot = nullptr;
    // 8 footprints (4 orientations x 2 feet), then 4 skating trails.
    std::vector<Sprite*> footPrint;
    GameObject* obj = nullptr;
    GameObject* mapEffect = nullptr;
    bool rightKey = false;
    bool leftKey = false;
    bool upKey = false;
    bool downKey = false;
    Vec2 playerVelocity;
    Vec3 screenPos;
    Vec2 mousePos;
    // Position one step ago and now: the motion that carries a skater on.
    Vec2 pos1;
    Vec2 pos2;
    Vec3Int posGrid;
    Animator* Anim = nullptr;
    bool AnimFlag = true;
    bool foot = false;
    int step = 0;
    int stepTime = 15;
    int encount = 0;
    float steep = 0.0f;
    AudioSource* audioS = nullptr;
    int gridCount = 0;
    int tileNum = -1;
    bool Ladder = false;
    bool PlayerLadder = false;
    bool Foot = false;
    bool PlayerFoot = false;
    bool Skate = false;
    bool PlayerSkate = false;
    bool backSkate = false;
    int skateDir = 0;
    GameObject* grid = nullptr;
    std::vector<Tilemap*> tile;
    RectTransform* canvas = nullptr;
    Camera* cameraAsp = nullptr;
    Encount* enc = nullptr;
    GameObject* M_name = nullptr;
    GameObject* M_message = nullptr;
    GameObject* M_text = nullptr;
    Text* nameText = nullptr;
    Text* messageText = nullptr;
    Text* tutorialText = nullptr;
    RectTransform* nameRect = nullptr;
    RectTransform* messageRect = nullptr;
    RectTransform* textRect = nullptr;

    PlayerMove() = default;
    PlayerMove(const PlayerMove& other);

    void playerDirection(Vec2 dire);
    void playerRotation(bool clock);
    Routine messageShow(std::string name, std::string mess);
    Routine se(int num, int delay);
    void getGrid();

    // The facing number last set (1-8; 0 before the first).
    int direction() const { return direction_; }

    // What characters ask of the player: where it faces, and turning to them.
    Vec2 facing() const override { return dir; }
    void face(Vec2 dire) override { playerDirection(dire); }

protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    Vec2 inputVector();
    void stopWalking();
    void faceWhileMoving(Vec2 v);
    void expireItem();
    void lookUpTile();
    void updateSkating();
    void leaveFootprints();
    void checkEncounter();
    void moveBy(Vec2 delta);
    GameObject* makePrint(int picture);
    void dropGrid();

    int direction_ = 0;
    Rigidbody2D* body_ = nullptr;
    // The scene "Grid" came from; when it unloads the layers go with it.
    Scene* gridScene_ = nullptr;
    // Broken tile names already reported, so a bad tile is named once, not every step.
    std::set<std::string, std::less<>> reportedNames_;
};
