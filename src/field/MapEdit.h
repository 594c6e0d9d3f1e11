#pragma once

#include <array>
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/tilemap/Vec3Int.h"

class GameController;
class Tile;
class Tilemap;

// Story edits of the loaded map, by number: raising a two-row strip to the layer
// drawn over the player and lowering it again (0/1 and 2/3), and turning a field
// into another look cell by cell (4). Tiles are never made, only copied from
// cells of the map or cleared.
class MapEdit : public Component {
public:
    static constexpr int kStepSound = 21;
    static constexpr int kFieldCells = 84;

    // Edit `num` with the field edit animated one step per 7 frames.
    Routine main(int num);
    // Edit `num`; for edit 4, wait 0 is instant and wait >= 1 animates with a step
    // every 7 x wait frames. Unknown numbers do nothing.
    Routine main(int num, int wait);

    // The tile layers worked on: "Ground3", "Object" and "TopGround" under "Grid".
    struct Layers {
        Tilemap* ground = nullptr;  // L0
        Tilemap* object = nullptr;  // L1
        Tilemap* top = nullptr;     // L2
    };

private:
    // A tile as it stands in a cell, with its picture transform.
    struct Sample {
        const Tile* tile = nullptr;
        uint8_t flags = 0;
    };
    // A strip of two rows: the lower row `low`, the upper row low + 1.
    struct Strip {
        int low;
        int firstColumn;  // end column
        int lastColumn;   // end column
        int sampleColumn;
    };
    static constexpr Strip kNorthStrip{16, -48, -35, -47};
    static constexpr Strip kSouthStrip{-25, -39, -29, -37};

    bool findLayers(Layers& out) const;
    static Sample sample(const Tilemap& map, Vec3Int cell);
    static void place(Tilemap& to, const Tilemap& from, Vec3Int cell, Sample s);
    static void raise(const Layers& l, const Strip& strip);
    static void lower(const Layers& l, const Strip& strip);
    Routine transformField(const Layers& l, int wait);

    GameController* gameCon = nullptr;
};
