/*
 * Moves a floating leaf that the player can board, steer by leaning and leave again. A tap seen by
 * update() goes to getOnOrOff(), which starts a hop by writing a short script into the object's
 * MessageNPC and running it. fixedUpdate() separately moves the leaf in each physics step and
 * carries the player along. The two share SysDB.hasuFlag, which marks the player as riding, and
 * the hasuChip tilemap, whose tile names tell ride cells from landing cells. Momentum is not
 * stored as such but measured from the change of position between steps.
 */
#include "field/Hasu.h"

#include <charconv>
#include <cmath>

#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/RectTransform.h"
#include "field/CharaMove.h"
#include "field/FieldCanvas.h"
#include "script/MessageNPC.h"

namespace {
const auto registration = ComponentType<Hasu>("Hasu")
                              .field("speed", &Hasu::speed)
                              .field("wave", &Hasu::wave)
                              .field("autoMove", &Hasu::autoMove)
                              .field("useful", &Hasu::useful)
                              .field("moveMode", &Hasu::moveMode);

constexpr int kRippleSteps = 10;
constexpr int kDriftRippleSteps = 20;

// A zero vector stays zero instead of dividing by its length, which matters for a leaf at rest or
// a rider exactly at the centre.
Vec3 normalized(Vec3 v) {
    const float l = v.length();
    return l > 0.0f ? v * (1.0f / l) : Vec3{};
}
Vec3 shortened(Vec3 v, float most) {
    const float l = v.length();
    return l > most ? v * (most / l) : v;
}
// Writes the shortest text that reads back as the same float, with a point whatever the locale, so
// a script block gets 4.5 and not 4,5.
std::string decimal(float v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return {text, end};
}
bool named(const Tile* t, const char* name) { return t && t->name() == name; }
}  // namespace

// A cross product whose y part is flattened to 0.8 before normalising, so the factor bends the
// direction as well. For (1, 0, 0) and (0, 0, 1) it gives (0, -0.8, 0), or (0, -1, 0) when
// normalised.
Vec3 Hasu::gaiseki(Vec3 v1, Vec3 v2, bool normal) {
    Vec3 c{v1.y * v2.z - v1.z * v2.y, (v1.z * v2.x - v1.x * v2.z) * 0.8f, v1.x * v2.y - v1.y * v2.x};
    return normal ? normalized(c) : c;
}

// Distances to the player and tile lookups for the leaf are taken from this raised point, not from
// the object's own position.
Vec3 Hasu::ridingPoint() const { return gameObject().position() + Vec3{0.0f, kRideHeight, 0.0f}; }

void Hasu::awake() {
    player = world().find("Player");
    mapEffect = world().find("MapEffect");
    grid = world().find("Grid");
    if (GameObject* chip = world().find("hasuChip")) hasuChip = chip->getComponent<Tilemap>();
    if (GameObject* c = world().find("Canvas")) canvas = c->getComponent<RectTransform>();
    audioS = gameObject().getComponent<AudioSource>();
    // Seeds the last position, so the first physics step does not read the distance from the
    // origin as momentum.
    pos1 = pos2 = ridingPoint();
    count = 0;
    // The order matters twice: getOff() tries the straight neighbours before the diagonals, and
    // landingScript() knows entries 1, 6 and 7 as the ones to the left.
    dir = {Vec3Int{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    if (moveMode == kWhirlpoolMode) spiral = world().find("spiral");
}

void Hasu::onTriggerEnter(GameObject& other) {
    if (other.name() == "Player") trigPlayer = true;
}
void Hasu::onTriggerExit(GameObject& other) {
    if (other.name() == "Player") trigPlayer = false;
}

void Hasu::update() {
    const Input& input = world().input();
    if (!input.pointerReleased() || SysDB.eventFlag || SysDB.menueFlag || SysDB.battleFlag) return;
    if (!grid || !hasuChip || !player) return;
    mousePos = FieldCanvas::fromScreen(input.pointerPosition());
    if (!CharaMove::inTalkBand(mousePos)) return;
    getOnOrOff();
}

void Hasu::getOnOrOff() {
    // Only a rider gets off: a player ashore close beside the leaf boards it.
    if (SysDB.hasuFlag && (player->position() - ridingPoint()).length() <= kTapOnLeaf) {
        // The result is not needed: without a landing cell nearby the rider simply stays aboard.
        getOff();
    } else if (trigPlayer) {
        SysDB.hasuFlag = true;
        runHop(boardingScript());
    }
}

// Looks for a landing cell around the rider's cell, or around the leaf's if the rider's is not a
// ride cell. On failure the riding flag is left as it was.
bool Hasu::getOff() {
    posGrid = cellOf(player->position());
    tileName = hasuChip->getTile(posGrid);
    // A rider leaning out over the shore gets off from the leaf's own cell.
    if (!named(tileName, "hasuChip_0")) {
        posGrid = cellOf(ridingPoint());
        tileName = hasuChip->getTile(posGrid);
    }
    if (!named(tileName, "hasuChip_0")) return false;
    for (size_t i = 0; i < dir.size(); ++i) {
        const Vec3Int landing = posGrid + dir[i];
        tileName = hasuChip->getTile(landing);
        if (!named(tileName, "hasuChip_1")) continue;
        // Cleared before the hop starts, so fixedUpdate() no longer holds the player to the leaf
        // while the script moves them ashore.
        SysDB.hasuFlag = false;
        runHop(landingScript(landing, static_cast<int>(i)));
        return true;
    }
    return false;
}

// Builds the target from the landing cell: cell (4, 7) reached through direction 0 gives 5 and 8,
// through direction 1 it gives 4.5 and 8.
std::string Hasu::landingScript(Vec3Int landing, int index) {
    // Landings to the left end half a cell further in.
    const float a = index == 1 || index == 6 || index == 7 ? -0.5f : 0.0f;
    const float x = static_cast<float>(landing.x) + 1.0f + a;
    const float y = static_cast<float>(landing.y) + 1.0f;
    return "playSE:6:10\nMoveTo:Player:1:" + decimal(x) + ":" + decimal(y) + ":0:0.2:1";
}

std::string Hasu::boardingScript() const { return "playSE:6:10\nMoveTo:Player:3:0:0.5:0:0.4:" + gameObject().name(); }

void Hasu::runHop(std::string block) {
    auto* npc = gameObject().getComponent<MessageNPC>();
    if (!npc) return;
    if (npc->message.empty()) npc->message.emplace_back();
    // Each hop replaces the first message block, so text placed there does not survive; later
    // blocks are kept.
    npc->message[0] = std::move(block);
    npc->main();
}

void Hasu::ripple() {
    if (!wave) return;
    // Ripples hang under MapEffect, whose children are destroyed when a battle hides the field.
    GameObject* r = world().instantiate(*wave, mapEffect);
    if (!r) return;
    r->setPosition(gameObject().position());
    // Templates wait hidden in the map; the copy is what shows.
    r->setActive(true);
}

Vec3Int Hasu::cellOf(Vec3 at) const {
    const Vec3 p = at - (grid ? grid->position() : Vec3{});
    // Rounds down, not toward zero: -0.5 belongs to cell -1, while a plain cast would put it in
    // cell 0.
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), static_cast<int>(std::floor(p.z))};
}

bool Hasu::onRideCell(Vec3 ridingAt) const { return hasuChip && named(hasuChip->getTile(cellOf(ridingAt)), "hasuChip_0"); }

void Hasu::moveLeaf(Vec3 by) {
    const Vec3 from = gameObject().position();
    // The ride cells are the water: a leaf on them stays on them, sliding along
    // the shore it is pushed at. A leaf placed off them moves freely.
    if (onRideCell(ridingPoint())) {
        const Vec3 rise{0.0f, kRideHeight, 0.0f};
        // Tries the whole step, then its x part, then its y part, and takes the first that ends on
        // a ride cell. If none does, the leaf stays where it is, and the next step measures no
        // momentum.
        for (Vec3 step : {by, Vec3{by.x, 0.0f, by.z}, Vec3{0.0f, by.y, by.z}}) {
            if (!onRideCell(from + step + rise)) continue;
            gameObject().setPosition(from + step);
            return;
        }
        return;
    }
    gameObject().setPosition(from + by);
}

void Hasu::fixedUpdate() {
    const Vec3 p = ridingPoint();
    // The distance really covered since the last step, so a push that the shore blocked does not
    // build up. The position is saved before this step's move, which the next step will therefore
    // see.
    moveDiff = p - pos2;
    pos1 = pos2 = p;
    if (!useful) {
        move = normalized(move) * speed;
        // A leaf that is not ridden keeps nine tenths of its last movement, gets a small push
        // along its old heading plus autoMove, and is capped at kMaxStep.
        move = shortened(moveDiff * 0.9f + move * 0.03f + autoMove, kMaxStep);
        moveLeaf(move);
        // The counter advances just on steps with movement, so a resting leaf makes no ripples.
        if (move.length() > 0.0f && ++count >= kDriftRippleSteps) {
            count = 0;
            ripple();
        }
        return;
    }
    if (!player) return;
    // From here `move` is the rider's offset from the leaf, which serves both as the distance test
    // and as the steering direction.
    move = player->position() - p;
    if (move.length() > kOnLeaf || SysDB.eventFlag || SysDB.menueFlag) {
        // Clearing the flag lets the ripple and sound below play again at the next boarding. The
        // leaf does not move in these steps, so its momentum is lost.
        moveFlag = false;
        return;
    }
    // Standing near the centre is how a rider brakes: there is no steering, and momentum shrinks
    // by a tenth each step, such as from 0.05 to 0.045.
    if (move.length() <= kCentre) {
        move = {};
        moveDiff = moveDiff * 0.9f;
    }
    move = normalized(move) * speed;
    // The rider is moved by the leaf's previous displacement, so they follow one step behind.
    player->setPosition(player->position() + moveDiff);
    // A rider leans but stays aboard: walking on would leave them on the water,
    // or ashore still counted as riding. They get off by hopping.
    if (SysDB.hasuFlag) {
        const Vec3 out = player->position() - p;
        // Pulls the rider back to the circle of radius kHold without changing the direction they
        // lean in, so steering still works at the edge.
        if (out.length() > kHold) player->setPosition(p + out * (kHold / out.length()));
    }
    if (!moveFlag) {
        ripple();
        if (audioS) audioS->play();
        moveFlag = true;
    }
    // The leaf keeps its momentum and leans toward the side the player stands on.
    move = shortened(moveDiff + move * 0.03f + autoMove, kMaxStep);
    // Within reach, the whirlpool adds a sideways push of 0.003 and a pull of 0.002 toward its
    // centre. Both come after the cap, so a step can exceed kMaxStep by up to 0.005.
    if (moveMode == kWhirlpoolMode && spiral) {
        const Vec3 r = gameObject().position() - spiral->position();
        if (r.length() <= kWhirlpoolReach)
            move += gaiseki(r, {0.0f, 0.0f, 1.0f}, true) * 0.003f + normalized(r * -1.0f) * 0.002f;
    }
    moveLeaf(move);
    // Tests the last measured movement, not the one just planned, so a leaf stuck at the shore or
    // creeping along makes no new ripples.
    if (moveDiff.length() >= 0.01f && ++count >= kRippleSteps) {
        count = 0;
        ripple();
    }
}
