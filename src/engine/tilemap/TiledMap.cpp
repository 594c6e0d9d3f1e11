/*
 * Turns a parsed JSON map into game objects: a grid whose children are the tile layers, and
 * separate roots for the object layers. loadMap fills one MapLoad in a fixed order (tile sets,
 * object names, origin, then layers), because cells need the sets and the origin, and
 * object-reference properties need the names. readLayers walks the layer list, goes down into
 * groups, and passes cell data to TileLayerInto, which decodes it, looks up each id with tileOf
 * and writes the cells. Trouble with the whole map returns false with a message; smaller trouble
 * is reported to the load context and reading goes on.
 */
#include "engine/tilemap/TiledMap.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/JsonShape.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/TileSetFile.h"
#include "engine/tilemap/TiledMapLoad.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"

namespace tiled {

// Picks the last set whose first gid is not above the id, so `sets` must be sorted by first gid;
// loadMap sorts it before any layer is read. With sets starting at 1 and 101, gid 0x80000065 gives
// FlipX and id 101, which is local tile 0 of the second set.
const Tile* MapLoad::tileOf(uint32_t gid, uint8_t& flags, std::shared_ptr<TileSet>* setOut) const {
    flags = 0;
    if (gid & 0x80000000u) flags |= Tilemap::FlipX;
    if (gid & 0x40000000u) flags |= Tilemap::FlipY;
    if (gid & 0x20000000u) flags |= Tilemap::FlipDiagonal;
    // Clears the top four bits, although three of them become flags: bit 28 is dropped without a
    // flag. The test for an empty cell must come after this, since an id could carry flip bits and
    // nothing else.
    gid &= 0x0FFFFFFFu;
    if (gid == 0) return nullptr;
    const GidRange* hit = nullptr;
    for (auto& r : sets)
        if (r.first <= gid) hit = &r;
    if (!hit || !hit->set) return nullptr;
    // Cannot wrap below zero, because the chosen range starts at or below gid. The range has no
    // stored end, so an id past the set's last tile is caught by the limit below and by the set's
    // own lookup.
    const uint32_t local = gid - hit->first;
    if (local >= static_cast<uint32_t>(TileSet::kMaxTiles)) return nullptr;
    if (setOut) *setOut = hit->set;
    return hit->set->tile(static_cast<int>(local));
}

namespace {

constexpr long long kMaxLayerCells = 16LL * 1024 * 1024;
// Every layer of a map together (2048 x 2048 cells).
constexpr long long kMaxMapCells = 4LL * 1024 * 1024;
// Nesting counts from 0 at the map's own list, so a list at depth 16 is still read.
// collectObjectNames stops at the same depth; keep the two equal, or objects could be built whose
// names were not recorded.
constexpr int kMaxLayerDepth = 16;
constexpr long long kMaxCoordinate = 1 << 20;
constexpr size_t kMaxTileSets = 64;

// Layer properties that this loader reads itself. addComponents skips them; otherwise they would
// be copied into the component named by the layer's class, or reported as naming no field.
const char* const kLayerReserved[] = {"order", "collision", "trigger", "z"};

// Decodes base64 into 32-bit values stored low byte first. Padding, line breaks and spaces are
// skipped; any other character outside the alphabet fails the whole text, as does a byte count
// that is not a multiple of four.
bool decodeBase64(const std::string& in, std::vector<uint32_t>& out) {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes;
    bytes.reserve(in.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : in) {
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        const size_t v = chars.find(c);
        if (v == std::string::npos) return false;
        // Each character adds six bits at the low end, and a byte is taken as soon as eight are
        // waiting, so four characters give three bytes. Bits already used are shifted out of the
        // top of acc and masked off below, so they need no clearing.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    if (bytes.size() % 4 != 0) return false;
    out.resize(bytes.size() / 4);
    // The bytes 65 00 00 80 (hex) become 0x80000065. The top byte is cast before its shift because
    // a plain int would overflow for values of 0x80 and up, which is where the flip bits lie.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                 (static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
    return true;
}

// The gids of one rectangle of cells, from a CSV array or uncompressed base64.
bool readGids(const nlohmann::json& holder, const nlohmann::json& data, long long expected, std::vector<uint32_t>& gids,
              std::string& error) {
    if (data.is_array()) {
        if (static_cast<long long>(data.size()) != expected) {
            error = "data has " + std::to_string(data.size()) + " cells, expected " + std::to_string(expected);
            return false;
        }
        gids.resize(data.size());
        for (size_t i = 0; i < data.size(); ++i) {
            // The JSON library stores whole numbers from zero up as unsigned, so this turns away
            // negatives, fractions and text. The range is tested at 64 bits, before the narrowing
            // read below could cut a large value short.
            if (!data[i].is_number_unsigned() || data[i].get<uint64_t>() > 0xFFFFFFFFull) {
                error = "data holds something that is not a tile id";
                return false;
            }
            gids[i] = data[i].get<uint32_t>();
        }
        return true;
    }
    if (data.is_string()) {
        const std::string compression = text(holder, "compression");
        if (!compression.empty()) {
            error = "compressed layer data (" + compression + ") is not read; save layers as CSV";
            return false;
        }
        // The cell count is compared as well as the decoding, because the caller indexes gids up
        // to width times height without a further check.
        if (!decodeBase64(data.get<std::string>(), gids) || static_cast<long long>(gids.size()) != expected) {
            error = "base64 layer data does not decode to " + std::to_string(expected) + " cells";
            return false;
        }
        return true;
    }
    error = "data: expected a list of tile ids";
    return false;
}

// Writes the cells of one editor tile layer into one depth of a Tilemap. Several of these can
// share a map with different z values, which is how a group of tile layers becomes a stack.
struct TileLayerInto {
    MapLoad& load;
    Tilemap& map;
    int z;

    // Reads one rectangle of cells whose top-left is editor cell (x0, y0): a whole layer or one
    // chunk. A bad rectangle is reported and left out, and the caller carries on.
    void rect(const nlohmann::json& holder, long long x0, long long y0) {
        long long w = 0, h = 0;
        // Each side is at most 2^20, so the product is at most 2^40 and fits a long long. The
        // sides must be checked first for that to hold.
        if (!intKey(holder, "width", 0, kMaxCoordinate, w) || !intKey(holder, "height", 0, kMaxCoordinate, h) ||
            w * h > kMaxLayerCells) {
            load.ctx.error(load.ctx.place(), "a tile layer needs a width and height (at most 16M cells)");
            return;
        }
        if (!holder.contains("data")) return;
        if (load.cells + w * h > kMaxMapCells) {
            load.ctx.error(load.ctx.place(), "the map's layers hold more than 4M cells; this one is not read");
            return;
        }
        // The budget is charged before decoding, so a rectangle whose data turns out bad still
        // counts toward the map's total. The total runs across layers and chunks because it lives
        // in MapLoad.
        load.cells += w * h;
        std::vector<uint32_t> gids;
        std::string error;
        if (!readGids(holder, holder["data"], w * h, gids, error)) {
            load.ctx.error(load.ctx.place(), error);
            return;
        }
        int unknown = 0;
        for (long long i = 0; i < w * h; ++i) {
            const uint32_t gid = gids[static_cast<size_t>(i)];
            if (gid == 0) continue;
            uint8_t flags = 0;
            const Tile* t = load.tileOf(gid, flags);
            if (!t) {
                // Unknown ids are counted and reported once after the loop, so a missing tile set
                // gives one message per rectangle instead of one per cell.
                ++unknown;
                continue;
            }
            // Cells are stored row by row from the top. In a chunk at (16, 0) that is 16 wide,
            // index 18 is column 18, row 1; with no origin shift it goes to cell (18, -2), since
            // editor row 0 lies just below the origin line, at y = -1.
            const long long col = x0 + i % w, row = y0 + i / w;
            map.setTile({static_cast<int>(load.originX + col), static_cast<int>(load.originY - 1 - row), z}, t, flags);
        }
        if (unknown > 0)
            load.ctx.error(load.ctx.place(), std::to_string(unknown) + " cells name tiles that no tile set has");
    }

    // A layer holds either a list of chunks, each with its own position and size, or one rectangle
    // of its own. A broken chunk does not stop the ones after it.
    void layer(const nlohmann::json& l) {
        long long lx = 0, ly = 0;
        intKey(l, "x", -kMaxCoordinate, kMaxCoordinate, lx);
        intKey(l, "y", -kMaxCoordinate, kMaxCoordinate, ly);
        if (l.contains("chunks")) {
            if (!l["chunks"].is_array()) {
                load.ctx.error(load.ctx.place(), "chunks: expected a list");
                return;
            }
            for (auto& c : l["chunks"]) {
                long long cx = 0, cy = 0;
                if (!intKey(c, "x", -kMaxCoordinate, kMaxCoordinate, cx) ||
                    !intKey(c, "y", -kMaxCoordinate, kMaxCoordinate, cy)) {
                    load.ctx.error(load.ctx.place(), "a chunk needs x and y");
                    continue;
                }
                nlohmann::json holder = c;
                // The compression name stands on the layer, but readGids looks for it beside the
                // data. Without this copy, compressed chunks would be decoded as if they were
                // plain.
                if (l.contains("compression")) holder["compression"] = l["compression"];
                rect(holder, cx, cy);
            }
            return;
        }
        rect(l, lx, ly);
    }
};

// Depth of a tile layer: its "z" property if that is a whole number from -64 to 64, else the
// caller's fallback. A bad value is reported and the fallback used.
int layerZ(const nlohmann::json& props, int fallback, LoadContext& ctx) {
    if (!props.contains("z")) return fallback;
    if (!props["z"].is_number_integer() || std::abs(props["z"].get<long long>()) > 64) {
        ctx.error(ctx.place() + " > z", "expected a depth of -64 to 64");
        return fallback;
    }
    return props["z"].get<int>();
}

// Builds the object for a tile layer, or for a group that acts as one, with its drawing and
// collision settings but no cells yet. The caller fills the Tilemap afterwards.
std::unique_ptr<GameObject> makeLayerObject(const nlohmann::json& l, const nlohmann::json& props, MapLoad& load) {
    auto obj = std::make_unique<GameObject>(text(l, "name", "Layer"));
    const float offX = real(l, "offsetx", 0.0f), offY = real(l, "offsety", 0.0f);
    // Pixel offsets become world units, with y turned over: on 32-pixel tiles an offsety of 16
    // moves the layer down by 0.5. The map origin is not added here, because it goes into the cell
    // coordinates instead.
    obj->setLocalPosition({offX / static_cast<float>(load.tileWidth), -offY / static_cast<float>(load.tileHeight), 0});

    auto& map = obj->addComponent<Tilemap>();
    for (auto& r : load.sets) map.useTileSet(r.set);

    auto& renderer = obj->addComponent<TilemapRenderer>();
    renderer.pixelsPerUnit = static_cast<float>(load.tileWidth);
    if (props.contains("order")) {
        if (props["order"].is_number_integer())
            renderer.sortingOrder = props["order"].get<int>();
        else
            load.ctx.error(load.ctx.place() + " > order", "expected an integer drawing order");
    }
    renderer.color.a = std::clamp(real(l, "opacity", 1.0f), 0.0f, 1.0f);
    if (l.contains("tintcolor") && l["tintcolor"].is_string()) {
        const std::string t = l["tintcolor"].get<std::string>();
        // Accepts "#AARRGGBB" and "#RRGGBB". The alpha pair of the long form is dropped, as alpha
        // comes from the opacity above, so "#80FF8000" tints with FF8000. Text of another length
        // leaves the colour as it was.
        const std::string rgb = t.size() == 9 ? t.substr(3) : t.size() == 7 ? t.substr(1) : std::string();
        if (rgb.size() == 6) {
            const unsigned long v = std::strtoul(rgb.c_str(), nullptr, 16);
            renderer.color.r = static_cast<float>((v >> 16) & 0xFF) / 255.0f;
            renderer.color.g = static_cast<float>((v >> 8) & 0xFF) / 255.0f;
            renderer.color.b = static_cast<float>(v & 0xFF) / 255.0f;
        }
    }
    renderer.setEnabled(flag(l, "visible", true));

    // "collision" has three outcomes: left out gives a collider that does not force every tile
    // solid, true gives one that does, and false gives no collider. A value of another type is
    // reported and treated as left out.
    bool collide = true, allSolid = false;
    if (props.contains("collision")) {
        if (props["collision"].is_boolean()) {
            collide = props["collision"].get<bool>();
            allSolid = collide;
        } else {
            load.ctx.error(load.ctx.place() + " > collision", "expected true or false");
        }
    }
    if (collide) {
        auto& collider = obj->addComponent<TilemapCollider2D>();
        collider.allTilesSolid = allSolid;
        if (props.contains("trigger") && props["trigger"].is_boolean()) collider.isTrigger = props["trigger"].get<bool>();
    }
    return obj;
}

// Reads one list of layers in file order, calling itself for mixed groups. Tile layers become
// children of `grid`; object layers are collected in `objectLayers`, so that the caller can make
// them roots.
void readLayers(const nlohmann::json& layers, MapLoad& load, GameObject& grid,
                std::vector<std::unique_ptr<GameObject>>& objectLayers, int depth) {
    if (!layers.is_array()) {
        load.ctx.error(load.ctx.place(), "layers: expected a list");
        return;
    }
    if (depth > kMaxLayerDepth) {
        load.ctx.error(load.ctx.place(), "layer groups nested too deeply");
        return;
    }
    const std::vector<std::string> reserved(std::begin(kLayerReserved), std::end(kLayerReserved));
    for (auto& l : layers) {
        if (!l.is_object()) continue;
        const std::string type = text(l, "type");
        const std::string name = text(l, "name", "Layer");
        // Pushed after the check for non-objects and popped at the end of the loop body. A
        // `continue` added in between would have to pop it too, or later messages would carry the
        // wrong place.
        load.ctx.pushPlace("layer " + name);
        const nlohmann::json props = readProperties(l.value("properties", nlohmann::json()), load.scope, load.ctx);
        const std::string cls = text(l, "class");
        if (type == "tilelayer") {
            auto obj = makeLayerObject(l, props, load);
            TileLayerInto{load, *obj->getComponent<Tilemap>(), layerZ(props, 0, load.ctx)}.layer(l);
            // Components named by the layer's properties are added after its cells are in place,
            // and before the grid takes ownership of the object.
            addComponents(*obj, cls, props, reserved, nlohmann::json::object(), load.ctx);
            grid.addChild(std::move(obj));
        } else if (type == "group") {
            // Since one branch is a temporary, the result is a copy of the list, kept alive by
            // this reference. A group without "layers" becomes an empty list and adds nothing.
            const nlohmann::json& inner = l.contains("layers") ? l["layers"] : nlohmann::json::array();
            const bool allTiles = inner.is_array() && !inner.empty() &&
                                  std::all_of(inner.begin(), inner.end(), [](const nlohmann::json& c) {
                                      return c.is_object() && text(c, "type") == "tilelayer";
                                  });
            if (allTiles) {
                // A group of tile layers is one layer whose cells stack: each inner
                // layer is a depth (its "z", else its place in the group).
                auto obj = makeLayerObject(l, props, load);
                Tilemap& map = *obj->getComponent<Tilemap>();
                int index = 0;
                for (auto& c : inner) {
                    load.ctx.pushPlace("layer " + text(c, "name"));
                    // From a layer inside a stacked group, the cells and "z" are taken; drawing
                    // and collision settings come from the group. Without a "z", the first inner
                    // layer has depth 0, the second 1, and so on.
                    const nlohmann::json cprops =
                        readProperties(c.value("properties", nlohmann::json()), load.scope, load.ctx);
                    TileLayerInto{load, map, layerZ(cprops, index, load.ctx)}.layer(c);
                    load.ctx.popPlace();
                    ++index;
                }
                addComponents(*obj, cls, props, reserved, nlohmann::json::object(), load.ctx);
                grid.addChild(std::move(obj));
            } else {
                // A mixed or empty group makes no object of its own: its tile layers join the grid
                // directly, and its object layers join the shared list.
                readLayers(inner, load, grid, objectLayers, depth + 1);
            }
        } else if (type == "objectgroup") {
            if (auto obj = readObjectLayer(l, load)) {
                addComponents(*obj, cls, props, {}, nlohmann::json::object(), load.ctx);
                objectLayers.push_back(std::move(obj));
            }
        } else {
            load.ctx.error(load.ctx.place(), "layers of type \"" + type + "\" are not used; use objects");
        }
        load.ctx.popPlace();
    }
}

}  // namespace

// Returns false with `error` set when the map cannot be used at all. Those exits come before the
// first addRoot, so a refused map adds no roots. Later problems are reported through ctx and the
// load still succeeds.
bool loadMap(const std::filesystem::path& file, LoadContext& ctx, std::string& error) {
    nlohmann::json doc;
    if (!scenefile::readJsonFile(file, doc, error)) return false;
    if (!doc.is_object() || text(doc, "type", "map") != "map" || !doc.contains("layers")) {
        error = file.filename().string() + ": not a map (expected the editor's JSON map format)";
        return false;
    }
    if (text(doc, "orientation", "orthogonal") != "orthogonal") {
        error = file.filename().string() + ": only orthogonal maps are read";
        return false;
    }
    MapLoad load(ctx);
    load.dir = file.parent_path();
    load.contentRoot = ctx.world().scenes().contentRoot();
    // Without a configured root, the folder above the map's folder is taken: for
    // content/maps/Cave.tmj that is content.
    if (load.contentRoot.empty()) load.contentRoot = load.dir.parent_path();
    load.scope = {load.dir, load.contentRoot, nullptr};
    long long tw = 0, th = 0;
    if (!intKey(doc, "tilewidth", 1, 4096, tw) || !intKey(doc, "tileheight", 1, 4096, th)) {
        error = file.filename().string() + ": tilewidth and tileheight must be 1-4096";
        return false;
    }
    load.tileWidth = static_cast<int>(tw);
    load.tileHeight = static_cast<int>(th);

    if (doc.contains("tilesets")) {
        if (!doc["tilesets"].is_array()) {
            ctx.error("tilesets", "expected a list");
        } else {
            for (auto& ts : doc["tilesets"]) {
                if (load.sets.size() >= kMaxTileSets) {
                    ctx.error("tilesets", "too many tile sets (at most 64)");
                    break;
                }
                long long first = 0;
                // The upper bound equals the mask in tileOf, so a set's first id cannot reach into
                // the flag bits. The lower bound keeps 0 free for the empty cell.
                if (!intKey(ts, "firstgid", 1, 0x0FFFFFFF, first)) {
                    ctx.error("tilesets", "a tile set needs a firstgid");
                    continue;
                }
                std::shared_ptr<TileSet> set;
                if (ts.contains("source") && ts["source"].is_string()) {
                    const std::string src = ts["source"].get<std::string>();
                    // Checked before the file is opened: an empty result means the path leads out
                    // of the content folder, and that set is skipped.
                    if (contentPath(load.dir, load.contentRoot, src).empty()) {
                        ctx.error("tilesets", "\"" + src + "\" is outside the content folder");
                        continue;
                    }
                    set = loadTileSetFile(load.dir / src, load.contentRoot, ctx);
                } else {
                    set = readTileSet(ts, load.scope, ctx);
                }
                if (set) load.sets.push_back({static_cast<uint32_t>(first), set});
            }
            // tileOf depends on this order. The file may list its sets in another one.
            std::sort(load.sets.begin(), load.sets.end(),
                      [](auto& a, auto& b) { return a.first < b.first; });
        }
    }

    // Runs over the whole map before any layer is built, so a property can refer to an object that
    // comes later in the file. It also gives the object count, so a map over the limit is refused
    // early.
    collectObjectNames(doc["layers"], load);
    if (load.objectCount > SceneFileLimits::maxObjects) {
        error = file.string() + ": more than " + std::to_string(SceneFileLimits::maxObjects) + " objects";
        return false;
    }
    // Tile sets were read without object names; properties read from here on can resolve them. The
    // scope points into `load`, which must outlive the reading.
    load.scope.objectNames = &load.objectNames;

    const nlohmann::json props = readProperties(doc.value("properties", nlohmann::json()), load.scope, ctx);
    // The origin must be known before readLayers, since cell and object positions both add it.
    // Each key is checked by itself, and a bad one is reported and leaves its axis unshifted.
    for (const char* key : {"originX", "originY"}) {
        if (!props.contains(key)) continue;
        if (!props[key].is_number_integer() || std::abs(props[key].get<long long>()) > kMaxCoordinate) {
            ctx.error(key, "expected a whole number of cells");
            continue;
        }
        (std::string(key) == "originX" ? load.originX : load.originY) = props[key].get<int>();
    }

    auto grid = std::make_unique<GameObject>("Grid");
    grid->addComponent<Grid>();
    ctx.pushPlace("Grid");
    addComponents(*grid, text(doc, "class"), props, {"originX", "originY"}, nlohmann::json::object(),
                  ctx);
    ctx.popPlace();

    // Groups at any accepted depth append to this one list, so object layers become roots in file
    // order, after the grid.
    std::vector<std::unique_ptr<GameObject>> objectLayers;
    readLayers(doc["layers"], load, *grid, objectLayers, 0);
    ctx.addRoot(std::move(grid));
    for (auto& o : objectLayers) ctx.addRoot(std::move(o));
    return true;
}

}  // namespace tiled

void installTiledMaps(World& world) { world.scenes().addFormat("maps", ".tmj", tiled::loadMap); }
