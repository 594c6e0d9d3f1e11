/*
 * Converts a parsed plan into the JSON text of a Tiled map. Tile sets are numbered first, because
 * cells and tile objects store global ids built on those numbers. Next the key's pieces are
 * stamped into the cell layers, and then the plan's objects are placed by the patch their
 * character covers. Figures also produce an animation text and, after the planned objects, two
 * child objects for picture and shadow. Last, the document is put together with a placeholder for
 * each cell grid, which is swapped for readable rows once the JSON has been dumped.
 */
#include "MapWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

#include "TileArt.h"
#include "TileCatalog.h"
#include "engine/render/SpriteCache.h"

namespace {
using nlohmann::ordered_json;

// Side of a cell in map pixels. Object positions and sizes are worked out in cells and multiplied
// by this.
constexpr int kCell = art::kCell;

// The order value is written out as a layer property; the position in kLayers decides the sequence
// in the file.
struct LayerSpec {
    const char* name;
    int order;
    bool marker = false;  // hidden, never blocks, and written only where a plan uses it
};
// Walking layers draw at 10 or less, the layer over the player above 10. A lotus
// pond's "hasuChip" marks where leaves may be left.
constexpr LayerSpec kLayers[] = {{"Ground3", 0}, {"Object", 5}, {"TopGround", 11}, {"hasuChip", 0, true}};

// A tile's global id is firstGid plus its id within the set. With sets of 10 and 20 tiles in that
// order, the first ids are 1 and 11, and a third set would start at 31.
struct UsedSet {
    const TileSetDef* set;
    uint32_t firstGid;
};

// One row-major grid of global ids per layer, where 0 is an empty cell. Writing twice to a cell
// keeps the later id.
struct Cells {
    int width, height;
    std::map<std::string, std::vector<uint32_t>> layers;
    // Parts of a block that hang over the map's edge are cut off here, so callers need not clip.
    // The layer's grid must already have its full size.
    void put(const std::string& layer, int col, int row, uint32_t gid) {
        if (col < 0 || row < 0 || col >= width || row >= height) return;
        layers[layer][static_cast<size_t>(row) * width + col] = gid;
    }
};

// Chooses among n alternatives by hashing the cell and the token, so the same plan gives the same
// map on every run while neighbouring cells look unrelated. The unsigned products may wrap, which
// is well defined. n must not be 0.
uint32_t pick(int col, int row, int token, size_t n) {
    uint32_t h = static_cast<uint32_t>(col) * 0x9E3779B1u + static_cast<uint32_t>(row) * 0x85EBCA77u +
                 static_cast<uint32_t>(token) * 0xC2B2AE3Du;
    // The shifts carry high bits down, because the final remainder would otherwise lean on weakly
    // mixed low ones.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h % static_cast<uint32_t>(n);
}

// Gives the value its JSON type instead of leaving it as text. An int or float must hold text that
// std::stoll or std::stod can parse, since they throw otherwise; for a bool, everything but "true"
// is false, and other types stay strings.
ordered_json property(const MapPlan::Property& p) {
    ordered_json j;
    j["name"] = p.name;
    j["type"] = p.type;
    if (p.type == "int")
        j["value"] = std::stoll(p.value);
    else if (p.type == "float")
        j["value"] = std::stod(p.value);
    else if (p.type == "bool")
        j["value"] = p.value == "true";
    else
        j["value"] = p.value;
    return j;
}

// Writes a JSON array with one line per map row. For width 3 and 6 cells, the cell at index 2 is
// followed by a comma and a line break, and index 5, the last, by no comma, as JSON demands.
std::string csvRows(const std::vector<uint32_t>& cells, int width) {
    std::ostringstream s;
    s << "[\n";
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i % width == 0) s << "   ";
        s << cells[i];
        if (i + 1 < cells.size()) s << (i % width == static_cast<size_t>(width) - 1 ? ",\n" : ",");
    }
    s << "\n  ]";
    return s.str();
}

// A figure stands like a person: its atoms' lowest edge (kFigureFeet of the picture
// above its bottom, as in battle) on the person tiles' feet, kFootDrop cells below
// the object's middle; its shadow is about as wide as theirs.
constexpr double kFigureFeet = 0.12;
// Twenty map pixels, expressed in cells.
constexpr double kFootDrop = 20.0 / kCell;
constexpr double kShadeWidth = 0.6;    // of the figure's height
constexpr const char* kShade = "art/battle/shade.svg";
// Must match the real width of the picture at kShade, since the shadow's scale is computed from
// it.
constexpr double kShadePixels = 140;  // the shadow picture's width
// The idle bob, in picture heights, one rise and fall a second.
constexpr double kBob[] = {0.0, 0.01, 0.02, 0.025, 0.02, 0.01};
// Equal to the number of kBob steps, which is what makes the loop last one second; change the two
// together.
constexpr int kBobFps = 6;

std::string fixed(double v) {
    std::ostringstream s;
    s.precision(4);
    s << v;
    return s.str();
}

// The numbers go through text and back so that the JSON shows short values without rounding noise.
// The pivot is a fraction of the picture, with 0.5 as its horizontal middle.
ordered_json figureSprite(const std::string& path, double ppu, double pivotY) {
    return {{"path", path}, {"pixelsPerUnit", std::stod(fixed(ppu))}, {"pivot", {0.5, std::stod(fixed(pivotY))}}};
}

// The declared height of a figure's picture, in its own pixels; 0 when unreadable.
double pictureHeight(const std::filesystem::path& content, const std::string& path) {
    // The first 64 KB are enough for the opening svg tag, so large pictures are not read whole.
    std::ifstream in(content / path, std::ios::binary);
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cuts the buffer to the bytes that were really read, so a short file is not parsed with a
    // tail of zeros.
    head.resize(static_cast<size_t>(in.gcount()));
    const auto size = svgDeclaredSize(head);
    return size && size->y > 0 ? size->y : 0;
}

}  // namespace

std::string figureAnimationPath(const std::string& picture, float size) {
    std::string stem = std::filesystem::path(picture).stem().string();
    return "art/field/figures/" + stem + "_" + std::to_string(std::lround(size * 100)) + ".anim.json";
}

// Sets text only when all went well, but adds to animations along the way, so after a false return
// the caller should use neither.
bool writeMapText(const MapPlan& plan, const std::optional<CameraShot>& camera, const std::filesystem::path& content,
                  std::string& text, std::map<std::string, std::string>& animations, std::string& error) {
    std::vector<UsedSet> sets;
    // Numbering starts at 1 because 0 means an empty cell.
    uint32_t next = 1;
    for (auto& name : plan.tileSets) {
        const TileSetDef* s = findTileSet(name);
        if (!s) {
            error = "no tile set \"" + name + "\"";
            return false;
        }
        sets.push_back({s, next});
        next += static_cast<uint32_t>(s->tileCount);
    }
    auto findPiece = [&](const std::string& key, uint32_t& firstGid) -> const Piece* {
        // Sets are searched in the plan's order, so a key found in two of them comes from the
        // first listed. firstGid is left alone when nothing is found.
        for (auto& u : sets)
            if (const Piece* p = u.set->find(key)) {
                firstGid = u.firstGid;
                return p;
            }
        return nullptr;
    };

    Cells cells{plan.width(), plan.height(), {}};
    // All grids are made at full size before the first put, including marker layers that may be
    // left out later.
    for (auto& l : kLayers) cells.layers[l.name].assign(static_cast<size_t>(cells.width) * cells.height, 0);

    // Blocks (houses, trees) are placed once per patch of their character: the
    // cells a placement covers do not start another.
    std::set<std::tuple<char, size_t, int, int>> covered;
    for (int row = 0; row < cells.height; ++row) {
        // At scale 2, map rows 0 and 1 both read plan row 0; columns are divided in the same way
        // below.
        const std::string& line = plan.rows[row / plan.scale];
        for (int col = 0; col < cells.width; ++col) {
            const size_t pc = static_cast<size_t>(col / plan.scale);
            // A position past the end of a short row counts as a space, which needs a key like
            // other characters.
            const char c = pc < line.size() ? line[pc] : ' ';
            auto k = plan.key.find(c);
            if (k == plan.key.end()) {
                error = "plan row " + std::to_string(row / plan.scale + 1) + ": character '" + std::string(1, c) +
                        "' has no key";
                return false;
            }
            // Pieces are placed in the key's order, so where two use the same layer the later one
            // covers the earlier.
            for (size_t t = 0; t < k->second.size(); ++t) {
                const auto& alternatives = k->second[t];
                const std::string& key = alternatives[pick(col, row, static_cast<int>(t), alternatives.size())];
                if (key == "-") continue;  // "nothing", to thin out scattered things
                uint32_t first = 0;
                const Piece* piece = findPiece(key, first);
                if (!piece) {
                    error = "key '" + std::string(1, c) + "': no piece \"" + key + "\" in the map's tile sets";
                    return false;
                }
                if (piece->width == 1 && piece->height == 1) {
                    // Things standing alone come once per plan character, low in the
                    // middle of its patch; ground and fences cover the whole patch.
                    const int s = plan.scale;
                    // At scale 4 this keeps just the cell at column 2, row 3 of each 4 by 4 patch.
                    // At scale 1 both tests pass and the thing stands on its own cell.
                    if (piece->once && (col % s != s / 2 || row % s != s - 1)) continue;
                    cells.put(piece->roles[0].layer, col, row, first + piece->ids[0]);
                    continue;
                }
                // The token index is part of the entry, so two blocks under one key are tracked
                // apart and do not suppress each other.
                if (covered.count({c, t, col, row})) continue;
                // Puts the block's anchor cell on the current cell. A block 3 wide and 2 high with
                // anchor 1,1 at column 5, row 4 covers columns 4-6 and rows 3-4, so the next one
                // in that row can start at column 7.
                const int left = col - piece->anchorX, top = row - piece->anchorY;
                for (int r = 0; r < piece->height; ++r) {
                    for (int q = 0; q < piece->width; ++q) {
                        const size_t i = static_cast<size_t>(r) * piece->width + q;
                        // Cells without a layer role are marked too, or the gaps in a block's
                        // outline would start further copies.
                        covered.insert({c, t, left + q, top + r});
                        if (!piece->roles[i].layer.empty())
                            cells.put(piece->roles[i].layer, left + q, top + r, first + piece->ids[i]);
                    }
                }
            }
        }
    }

    // Objects, grouped by layer in the order first named.
    std::vector<std::string> layerOrder;
    // The map sorts its keys by name, which is why layerOrder keeps the sequence apart from it.
    std::map<std::string, ordered_json> objectLayers;
    // Names are unique among the map's top objects and among one parent's
    // children (every lotus leaf has its own "shade" and "wave").
    std::set<std::pair<std::string, std::string>> names;
    int nextObject = 1;
    // A figure's picture is a child: CharaMove holds a standing character's own
    // animation still, and the picture bobs while it stands.
    struct Figure {
        // What a figure's two children need, gathered now because they are written after the loop
        // over the plan's objects.
        std::string name, layer;
        double x, y;  // its middle, in map pixels
        float size;
        std::vector<MapPlan::Property> picture;  // the child "figure"'s properties
        int shadeOrder;                          // just under the picture
    };
    std::vector<Figure> figures;
    for (const auto& o : plan.objects) {
        std::string parent;
        for (auto& p : o.properties)
            if (p.name == "parent") parent = p.value;
        if (!names.insert({parent, o.name}).second) {
            error = "line " + std::to_string(o.line) + ": two objects are named \"" + o.name + "\"" +
                    (parent.empty() ? "" : " under \"" + parent + "\"");
            return false;
        }
        // Finds the bounding box of the cells under the object's character. It starts inside out,
        // so a maxC still at -1 afterwards means the character never occurred. Separate patches of
        // one character share a single box.
        int minC = cells.width, minR = cells.height, maxC = -1, maxR = -1;
        for (int row = 0; row < cells.height; ++row) {
            const std::string& line = plan.rows[row / plan.scale];
            for (int col = 0; col < cells.width; ++col) {
                const size_t pc = static_cast<size_t>(col / plan.scale);
                if (pc >= line.size() || line[pc] != o.marker) continue;
                minC = std::min(minC, col);
                maxC = std::max(maxC, col);
                minR = std::min(minR, row);
                maxR = std::max(maxR, row);
            }
        }
        if (maxC < 0) {
            error = "line " + std::to_string(o.line) + ": \"" + o.name + "\" stands on '" + std::string(1, o.marker) +
                    "', which the plan does not use";
            return false;
        }
        ordered_json j;
        j["id"] = nextObject++;
        j["name"] = o.name;
        j["type"] = "";
        // A figure's properties are divided between the object and its picture child further down,
        // so its own list starts empty.
        std::vector<MapPlan::Property> own = o.kind == "figure" ? std::vector<MapPlan::Property>{} : o.properties;
        if (o.kind == "tile") {
            uint32_t first = 0;
            const Piece* piece = findPiece(o.piece, first);
            if (!piece || piece->file.empty()) {
                error = "line " + std::to_string(o.line) + ": \"" + o.piece + "\" is no picture of its own";
                return false;
            }
            const int w = piece->width * kCell, h = piece->height * kCell;
            // Centred on its patch of the plan; the editor anchors tile objects bottom-left.
            const double cx = (minC + maxC + 1) * kCell / 2.0, cy = (minR + maxR + 1) * kCell / 2.0;
            // A tile object shows one whole picture through one id, hence the demand above for a
            // piece with its own file.
            j["gid"] = first + piece->ids[0];
            // Map y grows downwards, so adding half the height gives the bottom edge. For a patch
            // over columns 4-5 the centre is 5 cells from the left.
            j["x"] = cx - w / 2.0;
            j["y"] = cy + h / 2.0;
            j["width"] = w;
            j["height"] = h;
        } else if (o.kind == "figure") {
            // Where a person would stand, with the colliders its properties name.
            if (std::filesystem::path(o.piece).extension() != ".svg") {
                error = "line " + std::to_string(o.line) + ": a figure's picture is an .svg";
                return false;
            }
            const double pixels = pictureHeight(content, o.piece);
            // Negated so that NaN fails too; the division below needs a real height.
            if (!(pixels > 0)) {
                error = "line " + std::to_string(o.line) + ": cannot read the size of \"" + o.piece + "\"";
                return false;
            }
            // A picture 300 pixels high at size 1.5 gets 200 pixels per unit and so stands 1.5
            // cells tall.
            const double ppu = pixels / o.figureSize;
            // The drop is in cells, so dividing by the figure's height in cells turns it into a
            // share of the picture, the unit pivots use. A taller figure needs a smaller share for
            // the same drop.
            const double pivotY = kFigureFeet + kFootDrop / o.figureSize;
            // A person's box in the middle of its patch: a collider it does not
            // name is a person tile's.
            j["x"] = (minC + maxC + 1) * kCell / 2.0 - kCell / 2.0;
            // Unlike the tile objects above, a plain box is placed by its top-left corner, so half
            // a cell is taken off the centre.
            j["y"] = (minR + maxR + 1) * kCell / 2.0 - kCell / 2.0;
            j["width"] = kCell;
            j["height"] = kCell;
            const std::string anim = figureAnimationPath(o.piece, o.figureSize);
            ordered_json clip = {{"name", "idle"}, {"frames", ordered_json::array()}, {"fps", kBobFps}, {"loop", true}};
            // Lowering the pivot raises the picture, since the pivot is the point pinned to the
            // object's position.
            for (double up : kBob) clip["frames"].push_back(figureSprite(o.piece, ppu, pivotY - up));
            // CharaMove turns and walks its character through these two.
            ordered_json doc = {{"parameters",
                                 {{"direction", {{"type", "int"}, {"default", 2}}},
                                  {"moving", {{"type", "int"}, {"default", 0}}}}},
                                {"entry", "idle"},
                                {"clips", ordered_json::array({clip})}};
            // Figures with the same picture and size produce the same path and the same text, so
            // writing the entry again changes nothing.
            animations[anim] = doc.dump(1) + "\n";
            // The shadow's order stays at -1 unless the object sets an integer sorting order for
            // its picture.
            Figure f{o.name, o.layer, (minC + maxC + 1) * kCell / 2.0, (minR + maxR + 1) * kCell / 2.0,
                     o.figureSize, {}, -1};
            f.picture.push_back({"SpriteRenderer.sprite", "string", figureSprite(o.piece, ppu, pivotY).dump()});
            f.picture.push_back({"Animator.controller", "string", anim});
            // The object's own picture fields go to its picture.
            for (auto& p : o.properties) {
                // Finding the prefix at position 0 is a starts-with test.
                if (p.name.rfind("SpriteRenderer.", 0) != 0) {
                    own.push_back(p);
                    continue;
                }
                f.picture.push_back(p);
                // A picture at order 5 puts its shadow at 4.
                if (p.name == "SpriteRenderer.sortingOrder" && p.type == "int") f.shadeOrder = std::stoi(p.value) - 1;
            }
            for (auto& p : own)
                if (p.name == "components") {
                    std::string kept;
                    std::stringstream names(p.value);
                    // Drops the two components that now belong to the child:
                    // "SpriteRenderer,BoxCollider2D,Animator" becomes "BoxCollider2D". Names are
                    // compared exactly, so the list must have no spaces round its commas.
                    for (std::string c; std::getline(names, c, ',');)
                        if (!c.empty() && c != "SpriteRenderer" && c != "Animator") kept += (kept.empty() ? "" : ",") + c;
                    p.value = kept;
                }
            figures.push_back(std::move(f));
        } else {
            j["x"] = minC * kCell;
            j["y"] = minR * kCell;
            // The maximum is inclusive, hence the 1: columns 3 to 5 are three cells wide.
            j["width"] = (maxC - minC + 1) * kCell;
            j["height"] = (maxR - minR + 1) * kCell;
        }
        j["rotation"] = 0;
        j["visible"] = true;
        if (!own.empty()) {
            j["properties"] = ordered_json::array();
            for (auto& p : own) j["properties"].push_back(property(p));
        }
        // Has to come before the push below, because indexing the map creates the entry.
        if (!objectLayers.count(o.layer)) layerOrder.push_back(o.layer);
        objectLayers[o.layer].push_back(j);
    }
    // Each figure's picture and shadow are children, after every planned object so
    // their ids stay as they were.
    for (const Figure& f : figures) {
        // Scales the shadow to 0.6 of the figure's height: at size 1, 140 pixels over 0.6 units
        // gives 233.3 pixels per unit.
        const double shadePpu = std::stod(fixed(kShadePixels / (kShadeWidth * f.size)));
        const std::vector<MapPlan::Property> shade = {
            {"SpriteRenderer.sprite", "string", ordered_json{{"path", kShade}, {"pixelsPerUnit", shadePpu}}.dump()},
            {"SpriteRenderer.sortingOrder", "int", std::to_string(f.shadeOrder)}};
        using Child = std::tuple<const char*, double, const std::vector<MapPlan::Property>*>;
        // The picture sits on the object's middle, its pivot already allowing for the feet, while
        // the shadow itself is moved down to foot level.
        for (auto& [name, dy, props] : {Child{"figure", 0.0, &f.picture}, Child{"shade", kFootDrop * kCell, &shade}}) {
            ordered_json j;
            j["id"] = nextObject++;
            j["name"] = name;
            j["type"] = "";
            j["point"] = true;
            j["x"] = f.x;
            j["y"] = f.y + dy;
            j["rotation"] = 0;
            j["visible"] = true;
            // The link to the figure is by name, through the parent property.
            j["properties"] = ordered_json::array({property({"parent", "string", f.name})});
            for (auto& p : *props) j["properties"].push_back(property(p));
            objectLayers[f.layer].push_back(j);
        }
    }
    if (camera) {
        ordered_json j;
        j["id"] = nextObject++;
        j["name"] = "Main Camera";
        j["type"] = "Camera";
        j["point"] = true;
        j["x"] = (camera->x - plan.originX) * kCell;
        // World y grows upwards and map y downwards, so the subtraction is turned round. With
        // origin 10,20 a camera at 14,17 lies 4 cells right and 3 cells down.
        j["y"] = (plan.originY - camera->y) * kCell;
        j["rotation"] = 0;
        j["visible"] = true;
        j["properties"] = ordered_json::array({property({"orthographicSize", "float", std::to_string(camera->halfHeight)}),
                                               property({"z", "float", "-10"})});
        layerOrder.push_back("Shot");
        objectLayers["Shot"].push_back(j);
    }

    ordered_json doc;
    doc["type"] = "map";
    doc["version"] = "1.10";
    doc["tiledversion"] = "1.10.2";
    doc["orientation"] = "orthogonal";
    doc["renderorder"] = "right-down";
    doc["infinite"] = false;
    doc["compressionlevel"] = -1;
    doc["width"] = cells.width;
    doc["height"] = cells.height;
    doc["tilewidth"] = kCell;
    doc["tileheight"] = kCell;
    ordered_json props = ordered_json::array();
    // The origin is written as text first because property() does the conversion to a number.
    props.push_back(property({"originX", "int", std::to_string(plan.originX)}));
    props.push_back(property({"originY", "int", std::to_string(plan.originY)}));
    for (auto& p : plan.properties) props.push_back(property(p));
    doc["properties"] = props;
    doc["tilesets"] = ordered_json::array();
    for (auto& u : sets) doc["tilesets"].push_back({{"firstgid", u.firstGid}, {"source", u.set->name + ".tsj"}});

    ordered_json layers = ordered_json::array();
    int layerId = 1;
    std::vector<std::pair<std::string, std::string>> data;
    for (auto& l : kLayers) {
        const auto& layerCells = cells.layers[l.name];
        // Skipped before an id is taken, so the layer ids stay consecutive.
        if (l.marker && std::all_of(layerCells.begin(), layerCells.end(), [](uint32_t g) { return g == 0; })) continue;
        ordered_json j;
        j["id"] = layerId++;
        j["name"] = l.name;
        j["type"] = "tilelayer";
        j["x"] = 0;
        j["y"] = 0;
        j["width"] = cells.width;
        j["height"] = cells.height;
        j["opacity"] = 1;
        j["visible"] = !l.marker;
        j["properties"] = ordered_json::array({property({"order", "int", std::to_string(l.order)})});
        if (l.marker) j["properties"].push_back(property({"collision", "bool", "false"}));
        const std::string placeholder = std::string("@cells:") + l.name + "@";
        j["data"] = placeholder;
        // The stored text includes the JSON quotes, so the later replacement removes the whole
        // string and leaves a bare array in its place.
        data.emplace_back("\"" + placeholder + "\"", csvRows(cells.layers[l.name], cells.width));
        layers.push_back(j);
    }
    // Object layers follow the tile layers and carry on their numbering.
    for (auto& name : layerOrder) {
        ordered_json j;
        j["id"] = layerId++;
        j["name"] = name;
        j["type"] = "objectgroup";
        j["draworder"] = "topdown";
        j["x"] = 0;
        j["y"] = 0;
        j["opacity"] = 1;
        j["visible"] = true;
        j["objects"] = objectLayers[name];
        layers.push_back(j);
    }
    doc["layers"] = layers;
    // Both counters were advanced after each use, so they already hold the first free id.
    doc["nextlayerid"] = layerId;
    doc["nextobjectid"] = nextObject;

    // Cells as rows of the map, so the file reads like the map and diffs by row.
    text = doc.dump(1);
    for (auto& [placeholder, rows] : data) {
        // dump() would put each cell on a line of its own, so the grids are inserted into the
        // finished text instead.
        const size_t at = text.find(placeholder);
        if (at != std::string::npos) text.replace(at, placeholder.size(), rows);
    }
    text += "\n";
    return true;
}
