/*
 * Turns one laid-out tile set into SVG pictures and a Tiled tile set file in JSON. Pictures come
 * first, one per piece or a single atlas, followed by names, solidity and terrain rules as tile
 * properties. Entries gather in one map keyed by tile id, so a collection's image and its
 * properties end up in the same entry. The layout must already have assigned ids, rows and tile
 * count, which are only read here. The first file that fails to write ends the work with false.
 */
#include "TileSetWriter.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TileArt.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

constexpr int kCell = art::kCell;

std::string svgDocument(int w, int h, const std::string& body) {
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
      << ' ' << h << "\">\n"
      << body << "</svg>\n";
    return s.str();
}

// Ids count row by row through the atlas: with 16 columns, id 18 lands in column 2 (18 % 16) of
// row 1 (18 / 16). A column count of zero would divide by zero.
std::string placed(int id, int columns, const std::string& body) {
    std::ostringstream s;
    s << "<g transform=\"translate(" << (id % columns) * kCell << ' ' << (id / columns) * kCell << ")\">" << body
      << "</g>\n";
    return s.str();
}

// A failed open leaves the stream failed, so the one check after writing covers that case too.
bool writeText(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

ordered_json property(const std::string& name, const ordered_json& value) {
    ordered_json p;
    p["name"] = name;
    p["type"] = value.is_boolean() ? "bool" : value.is_number_integer() ? "int" : "string";
    p["value"] = value;
    return p;
}

// The per-tile entries: names, solidity and, for terrain, the auto-tile rules.
void addTileEntries(const TileSetDef& set, ordered_json& tiles, std::map<int, ordered_json>& byId) {
    for (const Piece& piece : set.pieces) {
        if (piece.blob && !piece.variantOf.empty()) {
            // Drawn with its own pictures by the base terrain's rules, and joining it.
            const Piece* base = set.find(piece.variantOf);
            // Both id lists follow the same shape order, so equal indexes mean the same shape.
            // With base ids from 10 and own ids from 60, the first line is "11 -> 61"; index 0 is
            // left to the "base" property. variantOf must name a piece of this same set with at
            // least as many ids.
            std::ostringstream overrides;
            for (size_t i = 1; i < piece.ids.size(); ++i) overrides << base->ids[i] << " -> " << piece.ids[i] << "\n";
            ordered_json& t = byId[piece.ids[0]];
            t["properties"].push_back(property("base", base->ids[0]));
            t["properties"].push_back(property("overrides", overrides.str()));
            const CellRole& role = piece.roles[0];
            if (!role.name.empty()) t["properties"].push_back(property("name", role.name));
            if (role.solid) t["properties"].push_back(property("solid", true));
            continue;
        }
        if (piece.blob) {
            const auto shapes = allBlobShapes();
            // ids[i] belongs to shapes[i], the same pairing the atlas drawing uses; a different
            // order in either place would make rules pick the wrong picture.
            std::ostringstream rules;
            rules << "# picked by which neighbours are the same terrain\n";
            for (size_t i = 0; i < shapes.size(); ++i)
                if (!shapes[i].whole()) rules << shapes[i].ruleCells() << " -> " << piece.ids[i] << "\n";
            ordered_json& t = byId[piece.ids[0]];
            t["type"] = "ChildRuleTile";
            t["properties"].push_back(property("rules", rules.str()));
            const CellRole& role = piece.roles[0];
            if (!role.name.empty()) t["properties"].push_back(property("name", role.name));
            if (role.solid) t["properties"].push_back(property("solid", true));
            continue;
        }
        for (size_t i = 0; i < piece.roles.size(); ++i) {
            const CellRole& role = piece.roles[i];
            if (role.name.empty() && !role.solid) continue;
            // Creates the entry on first use, or extends the one that already holds a collection
            // picture.
            ordered_json& t = byId[piece.ids[i]];
            if (!role.name.empty()) t["properties"].push_back(property("name", role.name));
            if (role.solid) t["properties"].push_back(property("solid", true));
        }
    }
    // Rebuilt so that "id" comes first, since ordered_json keeps insertion order. The map yields
    // ascending ids, which keeps the output stable between runs.
    for (auto& [id, entry] : byId) {
        ordered_json t;
        t["id"] = id;
        for (auto it = entry.begin(); it != entry.end(); ++it) t[it.key()] = it.value();
        tiles.push_back(t);
    }
}

}  // namespace

std::string tilePicturePath(const std::string& file) { return "../art/tiles/" + file + ".svg"; }

bool writeTileSet(const TileSetDef& set, const fs::path& content, std::string& error) {
    const fs::path artDir = content / "art" / "tiles";
    std::error_code ec;
    // The error code keeps this from throwing; a folder that could not be made shows up as a
    // failed picture write.
    fs::create_directories(artDir, ec);

    ordered_json doc;
    doc["type"] = "tileset";
    doc["version"] = "1.10";
    doc["tiledversion"] = "1.10.2";
    doc["name"] = set.name;
    doc["tilewidth"] = kCell;
    doc["tileheight"] = kCell;
    doc["tilecount"] = set.tileCount;
    doc["margin"] = 0;
    doc["spacing"] = 0;
    std::map<int, ordered_json> byId;

    if (set.collection) {
        doc["columns"] = 0;
        doc["grid"] = {{"orientation", "orthogonal"}, {"width", 1}, {"height", 1}};
        for (const Piece& piece : set.pieces) {
            const int w = piece.width * kCell, h = piece.height * kCell;
            ordered_json& t = byId[piece.ids[0]];
            if (!piece.image.empty()) {
                // The existing picture is only referenced, yet its stated size still comes from
                // the piece's cells.
                t["image"] = "../" + piece.image;
            } else {
                if (!writeText(artDir / (piece.file + ".svg"), svgDocument(w, h, piece.svg), error)) return false;
                t["image"] = tilePicturePath(piece.file);
            }
            t["imagewidth"] = w;
            t["imageheight"] = h;
        }
    } else {
        std::ostringstream body;
        for (const Piece& piece : set.pieces) {
            if (piece.blob) {
                const auto shapes = allBlobShapes();
                for (size_t i = 0; i < shapes.size(); ++i)
                    body << placed(piece.ids[i], set.columns, blobPicture(*piece.blob, shapes[i], kCell));
            } else {
                // Drawn once from the first id, so the picture spreads over the block's other
                // cells; their ids must form the same rectangle in the atlas.
                body << placed(piece.ids[0], set.columns, piece.svg);
            }
        }
        const int w = set.columns * kCell, h = set.rows * kCell;
        if (!writeText(artDir / (set.name + ".svg"), svgDocument(w, h, body.str()), error)) return false;
        doc["columns"] = set.columns;
        doc["image"] = tilePicturePath(set.name);
        doc["imagewidth"] = w;
        doc["imageheight"] = h;
    }
    ordered_json tiles = ordered_json::array();
    addTileEntries(set, tiles, byId);
    if (!tiles.empty()) doc["tiles"] = tiles;
    // Written last, so a failed picture leaves the previous tile set file untouched.
    return writeText(content / "maps" / (set.name + ".tsj"), doc.dump(1) + "\n", error);
}
