// The ground under the player's feet: which tile it is, and what it does to the
// step (sounds, ladders, prints in sand and snow, skating on ice, slopes).
#include <array>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "field/PlayerMove.h"
#include "field/PlayerMoveFootprintFade.h"
#include "field/TileKinds.h"

namespace {
// First footprint picture by facing 0-8: pairs of feet for vertical, "/" and "\"
// diagonals and horizontal walks.
constexpr std::array<int, 9> kPrintOfFacing{0, 2, 0, 6, 4, 4, 6, 0, 2};
constexpr int kFirstTrail = 8;
constexpr size_t kMaxReportedNames = 64;
// The feet sit this far below the object's position.
constexpr float kPrintDrop = 0.4f;
constexpr float kCellDrop = 0.7f;
constexpr float kTrailSeconds = 1.0f;

bool walkable(const Tilemap& layer) {
    const auto* renderer = layer.gameObject().getComponent<TilemapRenderer>();
    return !renderer || renderer->sortingOrder <= PlayerMove::kTopLayerOrder;
}
}  // namespace

void PlayerMove::lookUpTile() {
    PlayerLadder = false;
    PlayerFoot = false;
    PlayerSkate = false;
    steep = 0.0f;
    tileNum = -1;
    if (!grid) return;

    const Vec3 p = gameObject().position();
    const Vec3 g = grid->position();
    // nearbyint rounds a half to the even neighbour.
    posGrid = {static_cast<int>(std::floor(p.x - g.x)), static_cast<int>(std::nearbyint(p.y - g.y - kCellDrop)),
               static_cast<int>(std::floor(p.z - g.z))};

    // From the top layer down; the first tile with a sound decides.
    for (auto it = tile.rbegin(); it != tile.rend(); ++it) {
        const Tilemap* layer = *it;
        if (!layer || !walkable(*layer)) continue;
        const Tile* t = layer->getTile(posGrid);
        if (!t) continue;
        const TileKind kind = classifyTile(t->name());
        if (kind.badChip && reportedNames_.size() < kMaxReportedNames && reportedNames_.insert(t->name()).second)
            contentError("tile \"" + t->name() + "\" on layer " + layer->gameObject().name() +
                         ": its number part is not a number, so it makes no step sound");
        if (kind.ladder) PlayerLadder = true;
        if (kind.sound == -1) continue;
        tileNum = kind.sound;
        PlayerFoot = kind.footprints;
        PlayerSkate = kind.ice;
        steep = kind.steep;
        break;
    }
}

void PlayerMove::updateSkating() {
    if (Skate) {
        stepTime = 60;
        if (Anim) Anim->speed = 0.01f;
        Skate = PlayerSkate;
    } else {
        stepTime = 15;
        if (PlayerSkate) {
            // Onto the ice: facing forwards, and the first slide sounds at once.
            backSkate = false;
            skateDir = 0;
            step = 15;
            Skate = true;
        }
    }
    Ladder = PlayerLadder;
    Foot = PlayerFoot;
}

void PlayerMove::leaveFootprints() {
    const size_t facing = static_cast<size_t>(direction_ >= 0 && direction_ <= 8 ? direction_ : 0);
    if (Foot && (step >= stepTime || step == stepTime / 2)) {
        makePrint(kPrintOfFacing[facing] + (foot ? 1 : 0));
        foot = !foot;
    }
    if (Skate) {
        if (GameObject* trail = makePrint(kPrintOfFacing[facing] / 2 + kFirstTrail))
            if (auto* fade = trail->getComponent<FootprintFade>()) fade->lifetime = kTrailSeconds;
        foot = !foot;
    }
}

GameObject* PlayerMove::makePrint(int picture) {
    if (!preFoot) return nullptr;
    GameObject* print = world().instantiate(*preFoot, mapEffect);
    print->setPosition(gameObject().position() - Vec3{0.0f, kPrintDrop, 0.0f});
    print->setActive(true);
    if (auto* renderer = print->getComponent<SpriteRenderer>()) {
        if (picture >= 0 && picture < static_cast<int>(footPrint.size()))
            renderer->sprite = footPrint[static_cast<size_t>(picture)];
    }
    obj = print;
    return print;
}

Routine PlayerMove::se(int num, int delay) {
    co_await frames(delay);
    if (num < 0 || num >= static_cast<int>(SE.size()) || !audioS) co_return;
    if (const AudioClipPtr& clip = SE[static_cast<size_t>(num)]) audioS->playOneShot(clip, 3.0f);
}
