#pragma once

#include <array>
#include <string>

#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "engine/tilemap/Vec3Int.h"

class AudioSource;
class RectTransform;
class Tile;
class Tilemap;

// A floating lotus leaf. A tap in the talk band hops the player on; riding, the
// player leans to push it across the water, and a tap next to a landing cell of
// the "hasuChip" marker layer hops them off. The hops are written into block 0
// of the leaf's own script and run by it. Near a whirlpool ("spiral") the leaf
// is swept round and drawn in.
class Hasu : public Component {
public:
    static constexpr float kRideHeight = 0.38f;
    static constexpr float kOnLeaf = 0.8f;      // how far from the riding point the player still rides
    static constexpr float kTapOnLeaf = 1.0f;   // a tap this close counts as a tap to get off
    static constexpr float kHold = 0.5f;        // how far a rider may lean out: they get off only by hopping
    static constexpr float kCentre = 0.1f;
    static constexpr float kMaxStep = 0.07f;
    static constexpr float kWhirlpoolReach = 10.0f;
    static constexpr int kWhirlpoolMode = 0;

    // Working state.
    int count = 0;
    bool moveFlag = false;
    bool trigPlayer = false;
    GameObject* player = nullptr;
    GameObject* mapEffect = nullptr;
    GameObject* grid = nullptr;
    GameObject* spiral = nullptr;
    Tilemap* hasuChip = nullptr;
    Vec3 move;
    Vec3 moveDiff;
    Vec3 pos1;
    Vec3 pos2;
    Vec3 screenPos;
    Vec2 mousePos;
    Vec3Int posGrid;
    std::array<Vec3Int, 8> dir{};
    AudioSource* audioS = nullptr;
    const Tile* tileName = nullptr;
    RectTransform* canvas = nullptr;

    // Editor fields.
    float speed = 1.0f;
    GameObject* wave = nullptr;  // ripple template
    Vec3 autoMove;               // water current, every step
    bool useful = true;
    int moveMode = -1;

    // v1 x v2 with its y shortened to 0.8, normalised when asked.
    static Vec3 gaiseki(Vec3 v1, Vec3 v2, bool normal);
    Vec3 ridingPoint() const;

    // Block 0 of the leaf's script for hopping off to landing cell `landing`,
    // found as neighbour `index` (in `dir` order) of the player's cell.
    static std::string landingScript(Vec3Int landing, int index);
    std::string boardingScript() const;

    void onTriggerEnter(GameObject& other) override;
    void onTriggerExit(GameObject& other) override;

protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    void getOnOrOff();
    bool getOff();
    void runHop(std::string block);
    void ripple();
    Vec3Int cellOf(Vec3 at) const;  // on "Grid"
    bool onRideCell(Vec3 ridingAt) const;
    void moveLeaf(Vec3 by);
};
