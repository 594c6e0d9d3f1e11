/*
 * Edits the tile layers of the loaded map in place, either moving a strip between layers or
 * repainting a field. The layers are looked up again on every call, and no tile changes unless all
 * three are found. Raising and lowering undo each other and keep no flag of their own: whether a
 * strip is up is read from its sample column. The field edit copies from three palette cells of
 * its own layer, at once or spread over many frames.
 */
#include "field/MapEdit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tilemap/Tilemap.h"
#include "field/GameController.h"

namespace {
const auto registration = ComponentType<MapEdit>("MapEdit");

constexpr int kFramesPerStep = 7;
constexpr int kGroup = 7;
// The field of edit 4: 12 columns from x = -19, 7 rows from y = 23.
constexpr int kFieldX = -19;
constexpr int kFieldY = 23;
constexpr int kFieldRows = 7;
constexpr Vec3Int kPalette[3] = {{-40, 43}, {-41, 43}, {-42, 43}};
// Cells the field keeps; the last one changes only in the instant edit.
constexpr Vec3Int kKept[3] = {{-18, 24}, {-9, 28}, {-13, 26}};
// Skipped by both animated passes and by the instant loop, which repaints it separately
// afterwards.
constexpr Vec3Int kKeptUntilInstant = kKept[2];

bool kept(Vec3Int cell) { return std::find(std::begin(kKept), std::end(kKept), cell) != std::end(kKept); }
}  // namespace

Routine MapEdit::main(int num) { co_await main(num, 1); }

Routine MapEdit::main(int num, int wait) {
    // Checked before the layers are looked up, so an unknown number reports no missing layers.
    if (num < 0 || num > 4) co_return;
    Layers l;
    if (!findLayers(l)) co_return;
    // Kept for later calls once found. It may stay null, in which case the field edit runs without
    // sound.
    if (!gameCon)
        if (GameObject* o = world().find("GameController")) gameCon = o->getComponent<GameController>();
    switch (num) {
        case 0:
            raise(l, kNorthStrip);
            break;
        case 1:
            lower(l, kNorthStrip);
            break;
        case 2:
            raise(l, kSouthStrip);
            break;
        case 3:
            lower(l, kSouthStrip);
            break;
        case 4:
            // `l` is passed by reference and lives in this coroutine's frame, so awaiting here
            // keeps it valid until the animation ends.
            co_await transformField(l, wait);
            break;
    }
}

bool MapEdit::findLayers(Layers& out) const {
    GameObject* grid = world().find("Grid");
    const auto layer = [grid](const char* name) -> Tilemap* {
        GameObject* o = grid ? grid->findChild(name) : nullptr;
        return o ? o->getComponent<Tilemap>() : nullptr;
    };
    // The order must match the fields of Layers: ground, object, top.
    out = {layer("Ground3"), layer("Object"), layer("TopGround")};
    if (out.ground && out.object && out.top) return true;
    contentError("MapEdit on \"" + gameObject().name() +
                 "\": the map needs \"Grid\" with the layers \"Ground3\", \"Object\" and \"TopGround\"");
    return false;
}

MapEdit::Sample MapEdit::sample(const Tilemap& map, Vec3Int cell) {
    return {map.getTile(cell), map.getTileFlags(cell)};
}

// Tiles belong to their set, so the receiving layer keeps the giver's sets alive.
void MapEdit::place(Tilemap& to, const Tilemap& from, Vec3Int cell, Sample s) {
    if (&to != &from)
        for (const auto& set : from.tileSets()) to.useTileSet(set);
    to.setTile(cell, s.tile, s.flags);
}

void MapEdit::raise(const Layers& l, const Strip& strip) {
    // What is drawn over the player is walked under: a raised gate's solid door
    // and roof must not block on the layer they go to. Lowered, they block again
    // from the walking layers.
    if (auto* c = l.top->gameObject().getComponent<TilemapCollider2D>()) c->setEnabled(false);
    const int low = strip.low, high = strip.low + 1;
    // Sampled before anything is cleared, because the sample column is itself an inner column: for
    // the north strip, -47 lies in the loop's range -47 to -36. Every inner column then receives
    // these same three tiles, whatever it held before.
    const Sample t0 = sample(*l.ground, {strip.sampleColumn, high});
    const Sample t1 = sample(*l.ground, {strip.sampleColumn, low});
    const Sample t2 = sample(*l.object, {strip.sampleColumn, low});
    if (!t0.tile) return;  // already raised
    for (int x = strip.firstColumn + 1; x < strip.lastColumn; ++x) {
        l.ground->setTile({x, high}, nullptr);
        l.ground->setTile({x, low}, nullptr);
        l.object->setTile({x, low}, nullptr);
        place(*l.top, *l.ground, {x, high}, t0);
        place(*l.top, *l.ground, {x, low}, t1);
        // The object tile goes to z 1 because the lower ground tile already takes this cell at z 0
        // on the top layer. lower() reads it back from the same z.
        place(*l.top, *l.object, {x, low, 1}, t2);
    }
    // The end columns keep their lower tiles and show them over the player too.
    for (int x : {strip.firstColumn, strip.lastColumn}) {
        place(*l.top, *l.ground, {x, high}, sample(*l.ground, {x, high}));
        place(*l.top, *l.ground, {x, low}, sample(*l.ground, {x, low}));
        place(*l.top, *l.object, {x, low, 1}, sample(*l.object, {x, low}));
    }
    // Compares addresses, so the caller has to pass the constant itself and not a copy. The source
    // row is low + 2, here -23, and the copy goes to z -1, which leaves the end's own tile at z 0
    // in place.
    if (&strip == &kSouthStrip) {
        // The ground of the row above goes under the ends.
        for (int x : {strip.firstColumn, strip.lastColumn})
            l.ground->setTile({x, low, -1}, l.ground->getTile({x, low + 2}), l.ground->getTileFlags({x, low + 2}));
    }
}

// Takes the samples from the top layer, where raise() put them, and rebuilds the inner columns on
// the ground and object layers.
void MapEdit::lower(const Layers& l, const Strip& strip) {
    const int low = strip.low, high = strip.low + 1;
    const Sample t0 = sample(*l.top, {strip.sampleColumn, high});
    const Sample t1 = sample(*l.top, {strip.sampleColumn, low});
    const Sample t2 = sample(*l.top, {strip.sampleColumn, low, 1});
    if (!t0.tile) return;  // not raised
    for (int x = strip.firstColumn + 1; x < strip.lastColumn; ++x) {
        l.top->setTile({x, high}, nullptr);
        l.top->setTile({x, low}, nullptr);
        l.top->setTile({x, low, 1}, nullptr);
        place(*l.ground, *l.top, {x, high}, t0);
        place(*l.ground, *l.top, {x, low}, t1);
        place(*l.object, *l.top, {x, low}, t2);
    }
    // The ends never left the ground and object layers, so only their copies on the top layer are
    // cleared.
    for (int x : {strip.firstColumn, strip.lastColumn}) {
        l.top->setTile({x, high}, nullptr);
        l.top->setTile({x, low}, nullptr);
        l.top->setTile({x, low, 1}, nullptr);
    }
    if (&strip == &kSouthStrip)
        for (int x : {strip.firstColumn, strip.lastColumn}) l.ground->setTile({x, low, -1}, nullptr);
}

Routine MapEdit::transformField(const Layers& l, int wait) {
    Tilemap& field = *l.object;
    const Sample p0 = sample(field, kPalette[0]);
    const Sample p1 = sample(field, kPalette[1]);
    const Sample p2 = sample(field, kPalette[2]);
    // Draws again on each call, so neighbouring cells can differ.
    const auto mixed = [&] { return SysDB.randomInt(1, 2) == 1 ? p1 : p2; };

    std::vector<Vec3Int> vec;
    vec.reserve(kFieldCells);
    // 84 / 7 gives 12 columns, so the cells run from x -19 to -8 and y 23 to 29.
    for (int c = 0; c < kFieldCells / kFieldRows; ++c)
        for (int r = 0; r < kFieldRows; ++r) vec.push_back({kFieldX + c, kFieldY + r});

    // Negative waits are instant too, so the frame count further down is always positive.
    if (wait <= 0) {
        for (Vec3Int cell : vec) {
            if (kept(cell)) continue;
            const Sample s = mixed();
            field.setTile(cell, s.tile, s.flags);
        }
        const Sample last = mixed();
        field.setTile(kKeptUntilInstant, last.tile, last.flags);
        co_return;
    }

    // Shuffled once, before both passes, so the second pass visits the cells in the same scattered
    // order as the first.
    for (size_t n = 0; n < vec.size(); ++n)
        std::swap(vec[n], vec[static_cast<size_t>(SysDB.randomInt(0, kFieldCells - 1))]);
    // The field turns into p0 in scattered patches, then into the mixed look.
    for (int k = 0; k < 2; ++k) {
        // 84 cells in groups of 7 make 12 steps a pass and 24 in all; with wait 1 that is 24 x 7 =
        // 168 frames.
        for (size_t i = 0; i < vec.size(); i += kGroup) {
            for (size_t j = i; j < i + kGroup && j < vec.size(); ++j) {
                // A kept cell still uses its place in the group, so some steps change fewer than 7
                // cells while the timing stays the same.
                if (kept(vec[j])) continue;
                const Sample s = k == 0 ? p0 : mixed();
                field.setTile(vec[j], s.tile, s.flags);
            }
            if (gameCon) gameCon->SE(kStepSound);
            co_await frames(static_cast<int64_t>(kFramesPerStep) * wait);
        }
    }
}
