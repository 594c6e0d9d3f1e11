/*
 * Builds a TileSet from the map editor's JSON in ordered passes. Per-tile entries are parsed into
 * a map by id; plain and rule tiles are made, rules are resolved against them, variants are
 * derived from finished rule tiles, and a last pass sets properties, shapes, solidity and
 * animation. The order matters because rules, overrides and frames hold pointers to tiles that
 * must already exist. Bad input in one tile is reported through the LoadContext while the rest
 * still loads; an unreadable file, a root that is no object or a bad tile size gives a null set.
 */
#include "engine/tilemap/TileSetFile.h"

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneFile.h"
#include "engine/tilemap/ChildRuleTile.h"
#include "engine/tilemap/TileSet.h"

namespace tiled {
namespace {

constexpr long long kMaxSide = 4096;

// json points into the document handed to readTileSet, so an entry must not outlive that call.
struct TileEntry {
    const nlohmann::json* json = nullptr;
    nlohmann::json properties = nlohmann::json::object();
    std::string kind;  // class / type
    TileImage image;
};

std::string stemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Skips blank lines and those whose first visible character is #, and stops after 4096 kept lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line) && out.size() < 4096) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        out.push_back(line);
    }
    return out;
}

// Converts drawn shapes from pixels to fractions of a tile with y up, so tw and th must not be
// zero; readTileSet accepts only sizes of 1 or more. On a 32x32 tile, a box at x 0, y 16 of 32x16
// pixels gets center (0.5, 0.25) and size (1, 0.5).
std::vector<TileShape> shapesOf(const nlohmann::json& group, float tw, float th) {
    std::vector<TileShape> shapes;
    if (!group.is_object() || !group.contains("objects") || !group["objects"].is_array()) return shapes;
    for (auto& o : group["objects"]) {
        if (!o.is_object() || shapes.size() >= 64) continue;
        // Polygons, polylines and points are passed over without an error, as are shapes past the
        // 64th.
        if (o.contains("polygon") || o.contains("polyline") || flag(o, "point", false)) continue;
        const float x = real(o, "x", 0.0f), y = real(o, "y", 0.0f);
        const float w = real(o, "width", 0.0f), h = real(o, "height", 0.0f);
        if (!(w > 0.0f) || !(h > 0.0f)) continue;
        TileShape s;
        s.kind = flag(o, "ellipse", false) ? TileShape::Kind::Circle : TileShape::Kind::Box;
        // The editor measures from the tile's top-left corner, y down.
        s.center = {(x + w / 2) / tw, 1.0f - (y + h / 2) / th};
        s.size = {w / tw, h / th};
        shapes.push_back(s);
    }
    return shapes;
}

}  // namespace

std::shared_ptr<TileSet> readTileSet(const nlohmann::json& doc, const PropertyScope& scope, LoadContext& ctx) {
    if (!doc.is_object()) {
        ctx.error(ctx.place(), "a tile set must be a JSON object");
        return nullptr;
    }
    const std::string setName = text(doc, "name", "tiles");
    long long tw = 0, th = 0;
    if (!intKey(doc, "tilewidth", 1, kMaxSide, tw) || !intKey(doc, "tileheight", 1, kMaxSide, th)) {
        ctx.error(ctx.place(), "tile set \"" + setName + "\" needs tilewidth and tileheight of 1-4096");
        return nullptr;
    }
    auto set = std::make_shared<TileSet>(setName);
    set->tileWidth = static_cast<int>(tw);
    set->tileHeight = static_cast<int>(th);

    long long tileCount = 0, columns = 0, margin = 0, spacing = 0;
    // These four are optional, so intKey's result is ignored; with no columns there is no usable
    // grid and atlasImage returns an empty image.
    intKey(doc, "tilecount", 0, TileSet::kMaxTiles, tileCount);
    intKey(doc, "columns", 0, kMaxSide, columns);
    intKey(doc, "margin", 0, kMaxSide, margin);
    intKey(doc, "spacing", 0, kMaxSide, spacing);

    std::string atlas;
    if (doc.contains("image") && doc["image"].is_string()) {
        atlas = contentPath(scope.baseDir, scope.contentRoot, doc["image"].get<std::string>());
        if (atlas.empty()) ctx.error(ctx.place(), "tile set \"" + setName + "\": picture outside the content folder");
    }

    // Per-tile entries first: their class decides what kind of tile is made.
    std::map<int, TileEntry> entries;
    if (doc.contains("tiles")) {
        if (!doc["tiles"].is_array()) {
            ctx.error(ctx.place(), "tile set \"" + setName + "\": tiles: expected a list");
        } else {
            for (auto& t : doc["tiles"]) {
                long long id = -1;
                if (!intKey(t, "id", 0, TileSet::kMaxTiles - 1, id)) {
                    ctx.error(ctx.place(), "tile set \"" + setName + "\": a tile needs an id of 0-65535");
                    continue;
                }
                TileEntry e;
                e.json = &t;
                ctx.pushPlace(setName + " tile " + std::to_string(id));
                e.properties = readProperties(t.value("properties", nlohmann::json()), scope, ctx);
                e.kind = className(t);
                if (t.contains("image") && t["image"].is_string()) {
                    e.image.path = contentPath(scope.baseDir, scope.contentRoot, t["image"].get<std::string>());
                    if (e.image.path.empty()) ctx.error(ctx.place(), "picture outside the content folder");
                    long long w = 0, h = 0;
                    intKey(t, "imagewidth", 0, kMaxSide, w);
                    intKey(t, "imageheight", 0, kMaxSide, h);
                    e.image.width = static_cast<int>(w);
                    e.image.height = static_cast<int>(h);
                }
                ctx.popPlace();
                // A repeated id replaces the earlier entry, so the last one in the file wins.
                entries[static_cast<int>(id)] = std::move(e);
            }
        }
    }

    // Finds a tile's cell in the atlas by counting ids left to right, then down. With 16-pixel
    // tiles, 4 columns, margin 1 and spacing 2, id 6 is column 2, row 1, so x = 1 + 2 * 18 = 37
    // and y = 1 + 18 = 19. The columns check also keeps the modulo and division away from zero.
    auto atlasImage = [&](int id) {
        TileImage img;
        if (atlas.empty() || columns <= 0) return img;
        img.path = atlas;
        img.x = static_cast<int>(margin + (id % columns) * (tw + spacing));
        img.y = static_cast<int>(margin + (id / columns) * (th + spacing));
        img.width = static_cast<int>(tw);
        img.height = static_cast<int>(th);
        img.atlas = true;
        return img;
    };
    auto nameFor = [&](int id, const TileEntry* e) {
        if (e && e->properties.contains("name") && e->properties["name"].is_string())
            return e->properties["name"].get<std::string>();
        if (e && !e->image.path.empty()) return stemOf(e->image.path);
        return setName + "_" + std::to_string(id);
    };
    auto isVariant = [](const TileEntry& e) { return e.properties.contains("base"); };

    // Plain and rule tiles; variants wait for their bases.
    const int atlasCount = atlas.empty() ? 0 : static_cast<int>(tileCount);
    // Apart from variants, each id below tilecount gets a tile even when the file has no entry for
    // it; an entry's own picture wins over its grid cell.
    for (int id = 0; id < atlasCount; ++id) {
        auto it = entries.find(id);
        const TileEntry* e = it == entries.end() ? nullptr : &it->second;
        // The slot must stay empty: TileSet::add refuses an id that is taken, and the variant pass
        // needs this one.
        if (e && isVariant(*e)) continue;
        const std::string kind = e ? e->kind : std::string();
        TileImage img = e && !e->image.empty() ? e->image : atlasImage(id);
        if (kind == "ChildRuleTile")
            set->make<ChildRuleTile>(id, nameFor(id, e), img);
        else if (kind == "RuleTile")
            set->make<RuleTile>(id, nameFor(id, e), img);
        else
            set->make<Tile>(id, nameFor(id, e), img);
    }
    // Covers what the atlas loop did not: image collections, where atlasCount is 0, and entries
    // with ids at or past tilecount. A tile without a picture is reported but still made, so
    // rules, overrides and map cells can refer to it.
    for (auto& [id, e] : entries) {
        if (set->tile(id) || isVariant(e)) continue;
        if (e.image.empty() && atlas.empty()) {
            ctx.error(ctx.place(), "tile set \"" + setName + "\": tile " + std::to_string(id) + " has no picture");
        }
        TileImage img = e.image.empty() ? atlasImage(id) : e.image;
        if (e.kind == "ChildRuleTile")
            set->make<ChildRuleTile>(id, nameFor(id, &e), img);
        else if (e.kind == "RuleTile")
            set->make<RuleTile>(id, nameFor(id, &e), img);
        else
            set->make<Tile>(id, nameFor(id, &e), img);
    }

    // Rules refer to other tiles of the set, so they are read once every tile exists.
    for (auto& [id, e] : entries) {
        auto* rule = dynamic_cast<RuleTile*>(set->tile(id));
        if (!rule || isVariant(e)) continue;
        ctx.pushPlace(setName + " tile " + std::to_string(id) + " > rules");
        std::vector<RuleTile::Rule> rules;
        if (e.properties.contains("rules")) {
            if (!e.properties["rules"].is_string()) {
                ctx.error(ctx.place(), "expected lines of rules");
            } else {
                for (auto& line : lines(e.properties["rules"].get<std::string>())) {
                    RuleTile::Rule r;
                    int out = -1;
                    std::string err;
                    if (!RuleTile::parseRule(line, r.neighbors, out, err)) {
                        ctx.error(ctx.place(), "\"" + line + "\": " + err);
                        continue;
                    }
                    // Variants do not exist yet, so a rule that names a variant's id ends in the
                    // error below; ids outside the set give null as well.
                    r.output = set->tile(out);
                    if (!r.output) {
                        ctx.error(ctx.place(), "\"" + line + "\": no tile " + std::to_string(out));
                        continue;
                    }
                    rules.push_back(r);
                }
            }
        }
        // Bad lines were dropped one by one, so the tile gets the rules that parsed, in file
        // order, or an empty list.
        rule->setRules(std::move(rules));
        ctx.popPlace();
    }

    for (auto& [id, e] : entries) {
        if (!isVariant(e)) continue;
        ctx.pushPlace(setName + " tile " + std::to_string(id));
        const nlohmann::json& b = e.properties["base"];
        const RuleTile* base = b.is_number_integer() ? dynamic_cast<const RuleTile*>(set->tile(b.get<int>())) : nullptr;
        // Variants cannot be chained, so a base that has an overrideBase itself is refused. The
        // fallback is a plain tile under the same id, which lets map cells using that id still
        // resolve.
        if (!base || base->overrideBase()) {
            ctx.error(ctx.place(), "base: expected the id of a rule tile of this set (not a variant)");
            set->make<Tile>(id, nameFor(id, &e), e.image.empty() ? atlasImage(id) : e.image);
            ctx.popPlace();
            continue;
        }
        // Keyed by tile pointer, so a repeated left-hand id keeps the last line. Either id may
        // name a variant only if that variant has a lower id, as this loop makes them in ascending
        // order.
        std::map<const Tile*, const Tile*> overrides;
        if (e.properties.contains("overrides")) {
            const nlohmann::json& o = e.properties["overrides"];
            for (auto& line : lines(o.is_string() ? o.get<std::string>() : std::string())) {
                int from = -1, to = -1;
                char arrow[3] = {0, 0, 0};
                std::stringstream in(line);
                in >> from >> arrow[0] >> arrow[1] >> to;
                const Tile* a = set->tile(from);
                const Tile* c = set->tile(to);
                // Reading "12 -> 40" gives from 12, the two arrow characters and to 40. Reaching
                // the end of the line on the last number sets only eofbit, which !in does not
                // count as a failure; a missing part sets failbit.
                if (!in || arrow[0] != '-' || arrow[1] != '>' || !a || !c) {
                    ctx.error(ctx.place(), "overrides: \"" + line + "\" is not \"<tile id> -> <tile id>\"");
                    continue;
                }
                overrides[a] = c;
            }
        }
        set->add(base->makeVariant(nameFor(id, &e), e.image.empty() ? atlasImage(id) : e.image, overrides), id);
        ctx.popPlace();
    }

    // Properties, collision and animation apply to every kind.
    for (int id = 0; id < set->idLimit(); ++id) {
        Tile* tile = set->tile(id);
        if (!tile) continue;
        auto it = entries.find(id);
        if (it == entries.end()) continue;
        const TileEntry& e = it->second;
        tile->setProperties(e.properties);
        if (e.json->contains("objectgroup"))
            tile->setShapes(shapesOf((*e.json)["objectgroup"], static_cast<float>(tw), static_cast<float>(th)));
        // Drawn shapes make a tile solid by default; a boolean "solid" property overrides that
        // both ways, so a tile can keep its shapes and still be marked not solid.
        bool solid = !tile->shapes().empty();
        if (e.properties.contains("solid")) {
            if (e.properties["solid"].is_boolean())
                solid = e.properties["solid"].get<bool>();
            else
                ctx.error(setName + " tile " + std::to_string(id) + " > solid", "expected true or false");
        }
        tile->setSolid(solid);
        // All tiles, variants included, exist by now, so a frame may name any of them. Frames hold
        // raw pointers into the same set, which owns the tiles. A bad frame is dropped alone;
        // durations run from 1 ms to one hour.
        if (e.json->contains("animation") && (*e.json)["animation"].is_array()) {
            std::vector<TileFrame> frames;
            for (auto& f : (*e.json)["animation"]) {
                long long fid = -1, ms = 0;
                if (frames.size() >= 256 || !intKey(f, "tileid", 0, TileSet::kMaxTiles - 1, fid) ||
                    !intKey(f, "duration", 1, 3600000, ms) || !set->tile(static_cast<int>(fid))) {
                    ctx.error(setName + " tile " + std::to_string(id) + " > animation", "bad frame");
                    continue;
                }
                frames.push_back({set->tile(static_cast<int>(fid)), static_cast<int>(ms)});
            }
            tile->setFrames(std::move(frames));
        }
    }
    return set;
}

// Pictures inside the set resolve against the set file's own folder, not the map's. The file name
// is pushed as a place only after the JSON was read, so read errors are reported under the
// caller's place.
std::shared_ptr<TileSet> loadTileSetFile(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
                                         LoadContext& ctx) {
    if (file.extension() == ".tsx") {
        ctx.error(ctx.place(), file.filename().string() + ": save tile sets as JSON (.tsj)");
        return nullptr;
    }
    nlohmann::json doc;
    std::string error;
    if (!scenefile::readJsonFile(file, doc, error)) {
        ctx.error(ctx.place(), error);
        return nullptr;
    }
    PropertyScope scope{file.parent_path(), contentRoot, nullptr};
    ctx.pushPlace(file.filename().string());
    auto set = readTileSet(doc, scope, ctx);
    ctx.popPlace();
    return set;
}

}  // namespace tiled
