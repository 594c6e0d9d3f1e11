#include "TileCatalog.h"

#include <stdexcept>

#include "RegionArt.h"
#include "TileArt.h"

namespace {

// Names that the player's step rules classify (grass, dirt, stone, sand with
// footprints, snow with footprints, ladder, ice).
const char* const kGrassName = "t_fairy02";
const char* const kDirtName = "v_mura_0";
const char* const kLadderName = "t_cave_30";
const char* const kSnowName = "snowtown_0";

Piece single(std::string key, std::string svg, std::string layer, bool solid, std::string name = {}) {
    Piece p;
    // Must read layer before it is moved into the role below. Pieces on "Object" stand once per
    // plan character; ground pieces fill their whole patch.
    p.once = layer == "Object";
    p.key = std::move(key);
    p.svg = std::move(svg);
    p.roles = {{std::move(layer), solid, std::move(name)}};
    return p;
}

// A block whose top `over` rows are drawn over the player and can be walked
// behind; the rest is solid.
Piece block(std::string key, std::string svg, int w, int h, int over, int anchorX, int anchorY) {
    Piece p;
    p.key = std::move(key);
    p.svg = std::move(svg);
    p.width = w;
    p.height = h;
    p.anchorX = anchorX;
    p.anchorY = anchorY;
    // Roles go in row by row, the order in which layOut numbers the cells, so role i describes
    // tile ids[i]. A 4 x 4 house with over 1 gets four walkable "TopGround" roles, then twelve
    // solid "Object" roles.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            p.roles.push_back(row < over ? CellRole{"TopGround", false, {}} : CellRole{"Object", true, {}});
    return p;
}

// Setting blob is what makes layOut treat the piece as terrain. Width and height stay 1 and a
// single role serves all shapes, so the role count check in build passes although the piece later
// gets one id per shape.
Piece terrain(std::string key, BlobLook look, bool solid, std::string name) {
    Piece p;
    p.key = std::move(key);
    p.blob = std::move(look);
    p.roles = {{"Ground3", solid, std::move(name)}};
    return p;
}

// For collection sets, where each tile has its own picture file. The file name may differ from the
// key that plans use, as with "cave_floor" in "t_cave03".
Piece picture(std::string key, std::string file, std::string svg, std::string layer, bool solid,
              std::string name = {}) {
    Piece p = single(std::move(key), std::move(svg), std::move(layer), solid, std::move(name));
    p.file = std::move(file);
    return p;
}

// The ground around the terrain is passed twice, as SVG content and as a plain colour, so a new
// kind of ground needs both.
BlobLook onGround(std::string background, std::string backgroundColor, std::string fill,
                  std::vector<BlobLook::Band> bands, std::string decoration, int margin, int centre) {
    BlobLook look;
    look.background = std::move(background);
    look.backgroundColor = std::move(backgroundColor);
    look.margin = margin;
    look.bands = std::move(bands);
    look.fill = std::move(fill);
    look.decoration = std::move(decoration);
    look.cornerCentre = centre;
    return look;
}

// Uses the same picture as the "grass0" tile for the surroundings, so the terrain's outer edge
// matches plain grass beside it.
BlobLook onGrass(std::string fill, std::vector<BlobLook::Band> bands, std::string decoration, int margin,
                 int centre) {
    return onGround(art::grass(0), "#6dbb5a", std::move(fill), std::move(bands), std::move(decoration), margin,
                    centre);
}

// Shared by "water" and "water_sand", so the ripples stay alike where the two join.
const char* const kRipples =
    "<path fill=\"none\" stroke=\"#7cc3f0\" stroke-width=\"2\" stroke-linecap=\"round\" "
    "d=\"M16 20 Q20 17 24 20 Q28 23 32 20 M19 30 Q23 27 27 30\"/>";

TileSetDef groundSet() {
    TileSetDef set;
    set.name = "v_ground";
    set.pieces.push_back(terrain(
        "path",
        onGrass("#d9b77e", {{"#b8935c", 2}},
                "<circle cx=\"20\" cy=\"22\" r=\"2\" fill=\"#b8935c\"/><circle cx=\"29\" cy=\"28\" r=\"1\" fill=\"#ead09f\"/>",
                5, 18),
        false, kDirtName));
    set.pieces.push_back(terrain(
        "water",
        onGrass("#3f8fd6", {{"#7a5a3a", 3}, {"#d8f1ff", 3}}, kRipples, 4, 20), true, {}));
    // Water by a beach: a wet-sand edge instead of a grassy bank; joins the other water.
    Piece beach = terrain("water_sand",
                          onGround("<rect width=\"48\" height=\"48\" fill=\"#f0dc9c\"/>", "#f0dc9c", "#3f8fd6",
                                   {{"#d9c27f", 3}, {"#d8f1ff", 3}}, kRipples, 1, 20),
                          true, {});
    // build rejects this unless "water" is a terrain of the same set. Both get their ids in the
    // same shape order, so ids[i] of one is the counterpart of ids[i] of the other.
    beach.variantOf = "water";
    set.pieces.push_back(beach);
    for (int v = 0; v < 3; ++v)
        set.pieces.push_back(single("grass" + std::to_string(v), art::grass(v), "Ground3", false, kGrassName));
    set.pieces.push_back(single("tallgrass", art::tallGrass(), "Ground3", false, kGrassName));
    return set;
}

TileSetDef objectSet() {
    TileSetDef set;
    set.name = "v_object";
    set.pieces.push_back(block("house_red", art::house("#d0574a", "#a53e36"), 4, 4, 1, 0, 0));
    set.pieces.push_back(block("house_blue", art::house("#4a78c8", "#365aa0"), 4, 4, 1, 0, 0));
    set.pieces.push_back(block("lab", art::lab(), 6, 5, 1, 0, 0));
    // Anchor (0, 1) marks the trunk, so the crown falls in the cell above the plan's character.
    // Houses keep (0, 0), their top left cell.
    set.pieces.push_back(block("tree", art::tree(), 1, 2, 1, 0, 1));
    set.pieces.push_back(block("pine", art::pine(), 1, 2, 1, 0, 1));
    set.pieces.push_back(block("well", art::well(), 2, 2, 0, 0, 0));
    set.pieces.push_back(block("flowerbed", art::flowerBed(), 2, 1, 0, 0, 0));
    set.pieces.push_back(single("flowers0", art::flowers(0), "Object", false));
    set.pieces.push_back(single("flowers1", art::flowers(1), "Object", false));
    set.pieces.push_back(single("bush", art::bush(), "Object", true));
    set.pieces.push_back(single("rock", art::rock(), "Object", true));
    set.pieces.push_back(single("sign", art::sign(), "Object", true));
    Piece fence = single("fence", art::fence(), "Object", true);
    fence.once = false;  // rails join up along the whole patch
    set.pieces.push_back(fence);
    set.pieces.push_back(single("stump", art::stump(), "Object", true));
    return set;
}

// Sand is its own set: the placed tile is m_sand_0, which leaves footprints.
TileSetDef sandSet() {
    TileSetDef set;
    set.name = "m_sand";
    set.columns = 8;
    set.pieces.push_back(terrain(
        "sand",
        onGrass("#f0dc9c", {{"#d9c27f", 2}},
                "<circle cx=\"18\" cy=\"20\" r=\"1\" fill=\"#d9c27f\"/><circle cx=\"30\" cy=\"26\" r=\"1\" fill=\"#ffffff\"/>"
                "<circle cx=\"24\" cy=\"32\" r=\"1\" fill=\"#d9c27f\"/>",
                0, 18),
        false, {}));
    return set;
}

TileSetDef caveSet() {
    TileSetDef set;
    set.name = "cave";
    set.collection = true;
    set.pieces.push_back(picture("cave_floor", "t_cave03", art::caveFloor(0), "Ground3", false));
    set.pieces.push_back(picture("cave_floor2", "t_cave05", art::caveFloor(1), "Ground3", false));
    set.pieces.push_back(picture("cave_wall", "cave_wall", art::caveWall(), "Ground3", true));
    set.pieces.push_back(picture("ladder", "cave_ladder", art::ladder(), "Ground3", false, kLadderName));
    return set;
}

TileSetDef snowSet() {
    TileSetDef set;
    set.name = "snow";
    set.collection = true;
    set.pieces.push_back(picture("snow", "snow", art::snow(0), "Ground3", false, kSnowName));
    set.pieces.push_back(picture("snow2", "snow_drift", art::snow(1), "Ground3", false, kSnowName));
    set.pieces.push_back(picture("ice", "ice", art::ice(), "Ground3", false));
    return set;
}

TileSetDef peopleSet() {
    TileSetDef set;
    set.name = "people";
    set.collection = true;
    struct Look {
        const char* hair;
        const char* shirt;
        const char* legs;
    };
    const Look looks[] = {{"#5a3a22", "#e0704a", "#3b4f7a"},
                          {"#e8c25a", "#5aa0e0", "#5a4a3a"},
                          {"#2a2a3a", "#8fd16f", "#4a4a5a"},
                          {"#c9c9d9", "#b07ad0", "#3a3a4a"}};
    // The bound must equal the number of rows in looks. Key and picture file share one name,
    // "villager1" to "villager4".
    for (int i = 0; i < 4; ++i) {
        const std::string n = "villager" + std::to_string(i + 1);
        set.pieces.push_back(picture(n, n, art::villager(looks[i].hair, looks[i].shirt, looks[i].legs), "Object", true));
    }
    return set;
}

// Pictures of the map gimmicks, drawn by hand under art/gimmicks: placed as tile
// objects (chests, fires, leaves, mushrooms) so their objects get a sprite.
Piece drawn(std::string key, std::string image) {
    Piece p = single(std::move(key), {}, "Object", true);
    p.file = image;
    p.image = "art/gimmicks/" + image + ".svg";
    return p;
}

TileSetDef gimmickSet() {
    TileSetDef set;
    set.name = "gimmicks";
    set.collection = true;
    set.pieces.push_back(drawn("chest", "chest_0"));
    for (int c = 0; c < 7; ++c) set.pieces.push_back(drawn("fire" + std::to_string(c), "fire_" + std::to_string(c) + "_0"));
    set.pieces.push_back(drawn("lotus_leaf", "lotus_leaf"));
    set.pieces.push_back(drawn("mushroom", "mushroom"));
    set.pieces.push_back(drawn("wood", "wood"));
    return set;
}

// Lotus ponds. "hasuChip" is the hidden marker layer a leaf reads: tile n of the
// set is hasuChip_n, 0 where a rider may get off, 1 the landing cells. It is never
// drawn and never blocks; the pictures only show the cells in the editor.
const char* const kHasuChipLayer = "hasuChip";

std::string chipMarker(const char* colour) {
    return std::string("<rect x=\"4\" y=\"4\" width=\"40\" height=\"40\" rx=\"6\" fill=\"") + colour +
           "\" fill-opacity=\"0.45\" stroke=\"" + colour + "\" stroke-width=\"3\"/>";
}

TileSetDef hasuChipSet() {
    TileSetDef set;
    set.name = kHasuChipLayer;
    set.columns = 2;
    set.pieces.push_back(single("hasu_ride", chipMarker("#2f7ad6"), kHasuChipLayer, false, "hasuChip_0"));
    set.pieces.push_back(single("hasu_land", chipMarker("#e8a23a"), kHasuChipLayer, false, "hasuChip_1"));
    return set;
}

// The pond's own pictures, for tile objects: the ripple a leaf leaves, the still
// water where a leaf is yet to come, a leaf's shadow and the whirlpool (2 x 2).
TileSetDef lotusSet() {
    TileSetDef set;
    set.name = "lotus";
    set.collection = true;
    set.pieces.push_back(drawn("ripple", "ripple"));
    set.pieces.push_back(drawn("no_leaf", "no_leaf"));
    set.pieces.push_back(drawn("leaf_shade", "leaf_shade"));
    Piece pool = drawn("whirlpool", "whirlpool");
    pool.width = pool.height = 2;
    pool.roles.assign(4, CellRole{"Object", false, {}});
    set.pieces.push_back(pool);
    return set;
}

// The desert and the sulphur volcano, each a set of its own so no other map's
// tile ids move. Their ground is single tiles whose edges are all the plain
// colour (no seams), with rounded patches laid over it as terrain; the things
// on it are walked over, except the cacti and boulders, which stand only where
// the plans had boulders.
const char* const kSandName = "m_sand_0";   // footprints
const char* const kStoneName = "t_cave03";  // stone steps

// Wind ripples in sand, two to a cell, crossing each side edge at height y and
// y + 24 so they run on from cell to cell.
std::string windRipples(const char* stroke, int width, int y) {
    std::string d;
    for (const int h : {y, y + 24}) {
        const std::string a = std::to_string(h), b = std::to_string(h - 4);
        d += (d.empty() ? "M0 " : " M0 ") + a + " C6 " + a + " 6 " + b + " 12 " + b + " S18 " + a + " 24 " + a +
             " S30 " + b + " 36 " + b + " S42 " + a + " 48 " + a;
    }
    return "<path fill=\"none\" stroke=\"" + std::string(stroke) + "\" stroke-width=\"" + std::to_string(width) +
           "\" d=\"" + d + "\"/>";
}

TileSetDef desertSet() {
    TileSetDef set;
    set.name = "desert";
    set.columns = 8;
    for (int v = 0; v < 5; ++v)
        set.pieces.push_back(single("dune_sand" + std::to_string(v), art::desertSand(v), "Ground3", false, kSandName));
    const std::string sand = art::desertSand(0);
    // Dunes: darker sand, rounded where they meet the flat, with wind ripples
    // running on from cell to cell.
    BlobLook dune = onGround(sand, "#f0dc9c", "#e8cf91", {{"#dfc686", 2}}, {}, 3, 24);
    dune.pattern = windRipples("#f5e5b2", 1, 12) + windRipples("#d8bd7c", 2, 14);
    set.pieces.push_back(terrain("dune", dune, false, kSandName));
    // A salt pan: a white crust cracked into plates, the cracks running on from
    // cell to cell (they cross each edge where the next cell's pick them up).
    BlobLook salt = onGround(sand, "#f0dc9c", "#f7efd8", {{"#e0cfa4", 2}, {"#efe4c4", 2}}, {}, 4, 23);
    salt.pattern =
        "<path fill=\"none\" stroke=\"#e4d5b0\" stroke-width=\"2\" stroke-linejoin=\"round\" "
        "d=\"M0 30 H2 L12 27 L19 14 L17 2 V0 M12 27 L21 37 L17 46 V48 M21 37 L34 33 L46 30 H48 M34 33 L31 18 L19 14 "
        "M31 18 L40 9 L38 2 V0 M34 33 L38 46 V48\"/>";
    set.pieces.push_back(terrain("salt_pan", salt, false, kSandName));
    // Grass round an oasis.
    set.pieces.push_back(terrain(
        "oasis_grass",
        onGround(sand, "#f0dc9c", "#7cc05e", {{"#c9c47a", 2}, {"#5f9e48", 2}},
                 "<path fill=\"none\" stroke=\"#4f9a48\" stroke-width=\"2\" stroke-linecap=\"round\" "
                 "d=\"M15 20 L18 25 L21 19 M27 31 L30 36 L33 30\"/><circle cx=\"30\" cy=\"18\" r=\"1\" fill=\"#a6dc84\"/>",
                 4, 22),
        false, kGrassName));
    // The rest stop's flat rock, its rim worn round, split into slabs whose
    // joints run on from cell to cell.
    BlobLook slabs = onGround(sand, "#f0dc9c", "#d9b283", {{"#b08660", 2}, {"#c99f72", 2}}, {}, 2, 20);
    slabs.pattern =
        "<path fill=\"none\" stroke=\"#c49870\" stroke-width=\"2\" stroke-linejoin=\"round\" "
        "d=\"M0 18 H2 L14 22 L24 10 L26 2 V0 M14 22 L18 36 L26 46 V48 M18 36 L32 30 L40 20 L46 18 H48 M24 10 L33 7\"/>"
        "<circle cx=\"36\" cy=\"38\" r=\"1\" fill=\"#e8c9a0\"/><circle cx=\"8\" cy=\"32\" r=\"1\" fill=\"#c09468\"/>";
    set.pieces.push_back(terrain("sandstone", slabs, false, kStoneName));
    // The desert's edge: the same ridged rock in red.
    set.pieces.push_back(single("desert_wall", art::ridgedWall("#9a5f3e", "#c2845a", "#7e4a2f", nullptr), "Ground3", true));
    set.pieces.push_back(single("dry_grass", art::dryGrass(), "Object", false));
    set.pieces.push_back(single("bones", art::bones(), "Object", false));
    set.pieces.push_back(single("desert_flowers", art::desertFlowers(), "Object", false));
    set.pieces.push_back(single("cactus", art::cactus(), "Object", true));
    set.pieces.push_back(single("sandstone_rock", art::sandstoneRock(), "Object", true));
    return set;
}

TileSetDef volcanoSet() {
    TileSetDef set;
    set.name = "volcano";
    set.columns = 8;
    for (int v = 0; v < 5; ++v)
        set.pieces.push_back(single("scorched" + std::to_string(v), art::volcanicRock(v), "Ground3", false, kStoneName));
    const std::string rock = art::volcanicRock(0);
    // The road up the mountain: packed ash between darker verges.
    set.pieces.push_back(terrain(
        "ash_road",
        onGround(rock, "#8a7365", "#a08a78", {{"#6b574c", 2}, {"#947d6b", 2}},
                 "<circle cx=\"19\" cy=\"21\" r=\"1\" fill=\"#8f7d70\"/><circle cx=\"29\" cy=\"28\" r=\"1\" fill=\"#b4a496\"/>",
                 3, 24),
        false, kStoneName));
    // Cinders from old eruptions: dark gravel.
    set.pieces.push_back(terrain(
        "cinders",
        onGround(rock, "#8a7365", "#6e5c54", {{"#5a4a43", 2}},
                 "<circle cx=\"16\" cy=\"18\" r=\"2\" fill=\"#54453f\"/><circle cx=\"27\" cy=\"15\" r=\"1\" fill=\"#8c796e\"/>"
                 "<circle cx=\"31\" cy=\"27\" r=\"2\" fill=\"#54453f\"/><circle cx=\"20\" cy=\"31\" r=\"1\" fill=\"#8c796e\"/>"
                 "<circle cx=\"24\" cy=\"23\" r=\"1\" fill=\"#4a3c37\"/><circle cx=\"33\" cy=\"18\" r=\"1\" fill=\"#4a3c37\"/>",
                 3, 24),
        false, kStoneName));
    // Red earth: rock weathered to iron oxide.
    set.pieces.push_back(terrain(
        "iron_earth",
        onGround(rock, "#8a7365", "#9c6450", {{"#7e4a3b", 2}, {"#a86d57", 2}},
                 "<circle cx=\"18\" cy=\"20\" r=\"1\" fill=\"#c4826a\"/><circle cx=\"29\" cy=\"27\" r=\"2\" fill=\"#8e4f3e\"/>"
                 "<circle cx=\"22\" cy=\"31\" r=\"1\" fill=\"#8e4f3e\"/>",
                 3, 24),
        false, kStoneName));
    // Sulphur crust round the vents, crazed like dried paint across its cells.
    BlobLook crust = onGround(rock, "#8a7365", "#dcc352", {{"#a8903e", 2}, {"#c8ae46", 2}}, {}, 4, 20);
    crust.pattern =
        "<path fill=\"none\" stroke=\"#c4a83f\" stroke-width=\"2\" stroke-linejoin=\"round\" "
        "d=\"M48 18 H46 L34 22 L24 10 L22 2 V0 M34 22 L30 36 L22 46 V48 M30 36 L16 30 L8 20 L2 18 H0 M24 10 L15 7\"/>"
        "<circle cx=\"14\" cy=\"40\" r=\"2\" fill=\"#fff09a\"/><circle cx=\"38\" cy=\"10\" r=\"1\" fill=\"#fff09a\"/>"
        "<circle cx=\"40\" cy=\"32\" r=\"1\" fill=\"#fff6b8\"/>";
    set.pieces.push_back(terrain("sulphur", crust, false, kStoneName));
    // The hot spring: milky sulphur water in a rim of dark rock. It blocks like water.
    set.pieces.push_back(terrain(
        "hot_spring",
        onGround(rock, "#8a7365", "#74cfc4", {{"#4a3e3a", 3}, {"#e6fbf7", 3}},
                 "<path fill=\"none\" stroke=\"#b6ece4\" stroke-width=\"2\" stroke-linecap=\"round\" "
                 "d=\"M16 20 Q20 17 24 20 Q28 23 32 20 M19 30 Q23 27 27 30\"/><circle cx=\"30\" cy=\"30\" r=\"2\" fill=\"#e6fbf7\"/>",
                 3, 20),
        true, {}));
    // The mountain's walls: the cave's ridged rock, scorched darker, a seam of heat in some.
    set.pieces.push_back(single("volcano_wall", art::ridgedWall("#3f3431", "#5e4d46", "#2c2422", nullptr), "Ground3", true));
    set.pieces.push_back(single("volcano_wall_glow", art::ridgedWall("#3f3431", "#5e4d46", "#2c2422", "#e8622a"), "Ground3", true));
    set.pieces.push_back(single("vent", art::vent(), "Object", false));
    set.pieces.push_back(single("sulphur_crystals", art::sulphurCrystals(), "Object", false));
    set.pieces.push_back(single("steam", art::steam(), "Object", false));
    set.pieces.push_back(single("lava_rock", art::lavaRock(), "Object", true));
    return set;
}

// The periodic tower and the ancient element ruins, sets of their own after the
// volcano's. Walls block; everything else here is walked on, except the broken
// columns and fallen blocks, which stand only where the plans had boulders.
const char* const kHallName = "t_dang01";  // stone steps indoors
const char* const kRugName = "t_sanc02";   // soft steps on the runner and the dais

TileSetDef towerSet() {
    TileSetDef set;
    set.name = "tower";
    set.columns = 8;
    // Things standing on the ground go in the atlas's top row, where no opaque
    // cell lies above them to bleed a line along their top edge.
    set.pieces.push_back(single("brazier", art::brazier(), "Object", false));
    for (int v = 0; v < 6; ++v)
        set.pieces.push_back(single("tower_floor" + std::to_string(v), art::towerFloor(v), "Ground3", false, kHallName));
    const std::string floor = art::towerFloor(0);
    // The runner up the climb: crimson between a dark edge and a gold one, a
    // diamond lattice woven through it from cell to cell, its knots in the cells'
    // middles only (one on a corner would show past a cut-in corner).
    BlobLook runner = onGround(floor, "#c3c6d4", "#a83a48", {{"#5e2230", 2}, {"#d9b25a", 2}}, {}, 7, 10);
    runner.pattern =
        "<path fill=\"none\" stroke=\"#b94c5a\" stroke-width=\"2\" d=\"M0 0 L48 48 M48 0 L0 48\"/>"
        "<circle cx=\"24\" cy=\"24\" r=\"2\" fill=\"#d9b25a\"/>";
    set.pieces.push_back(terrain("runner", runner, false, kRugName));
    // The dais at the top: pale marble squares in a gold rim.
    BlobLook dais = onGround(floor, "#c3c6d4", "#e9e6f2", {{"#8a7d4a", 2}, {"#d9b25a", 3}, {"#f6f3fb", 2}}, {}, 4, 16);
    dais.pattern =
        "<path fill=\"none\" stroke=\"#d3cfe2\" stroke-width=\"2\" d=\"M0 0 H48 M0 24 H48 M0 48 H48 M0 0 V48 M24 0 V48 M48 0 V48\"/>";
    set.pieces.push_back(terrain("dais", dais, false, kRugName));
    for (int v = 0; v < 3; ++v)
        set.pieces.push_back(single("tower_wall" + std::to_string(v), art::towerBrick(v), "Ground3", true));
    return set;
}

TileSetDef ruinsSet() {
    TileSetDef set;
    set.name = "ruins";
    set.columns = 8;
    // In the top row, as in the tower's set.
    set.pieces.push_back(single("rubble", art::rubble(), "Object", false));
    set.pieces.push_back(single("broken_column", art::brokenColumn(), "Object", true));
    set.pieces.push_back(single("fallen_block", art::fallenBlock(), "Object", true));
    set.pieces.push_back(single("inlay_S", art::inlay('S'), "Object", false));
    set.pieces.push_back(single("inlay_K", art::inlay('K'), "Object", false));
    for (int v = 0; v < 6; ++v)
        set.pieces.push_back(single("flagstone" + std::to_string(v), art::ruinFlagstone(v), "Ground3", false, kStoneName));
    for (char c : {'H', 'C', 'N', 'O'})
        set.pieces.push_back(single(std::string("glyph_") + c, art::ruinGlyph(c), "Ground3", false, kStoneName));
    const std::string flag = art::ruinFlagstone(0);
    // Sand blown in over the paving, its ripples running on from cell to cell.
    BlobLook drift = onGround(flag, "#c0b9a6", "#e8d49a", {{"#d2bb80", 2}}, {}, 3, 24);
    drift.pattern = windRipples("#d6c084", 2, 14);
    set.pieces.push_back(terrain("sand_drift", drift, false, kSandName));
    // Moss grown over the stones, their joints still showing through.
    BlobLook moss = onGround(flag, "#c0b9a6", "#8aa866", {{"#6f8f4c", 2}, {"#9dba76", 1}}, {}, 4, 22);
    moss.pattern =
        "<path fill=\"none\" stroke=\"#769651\" stroke-width=\"2\" d=\"M0 0 H48 M0 48 H48 M0 0 V48 M48 0 V48\"/>"
        "<circle cx=\"17\" cy=\"19\" r=\"2\" fill=\"#a3c070\"/><circle cx=\"30\" cy=\"29\" r=\"2\" fill=\"#6f8f4c\"/>"
        "<circle cx=\"22\" cy=\"33\" r=\"1\" fill=\"#a3c070\"/><circle cx=\"35\" cy=\"14\" r=\"1\" fill=\"#a3c070\"/>";
    set.pieces.push_back(terrain("moss", moss, false, kGrassName));
    // The old road: big pale slabs laid in a running bond between worn kerbs.
    BlobLook road = onGround(flag, "#c0b9a6", "#d8cfb8", {{"#968d79", 2}, {"#c8bfa8", 2}}, {}, 2, 14);
    road.pattern =
        "<path fill=\"none\" stroke=\"#c7bda5\" stroke-width=\"2\" d=\"M0 0 H48 M0 48 H48 M20 0 V48\"/>"
        "<circle cx=\"30\" cy=\"10\" r=\"1\" fill=\"#c4baa2\"/><circle cx=\"36\" cy=\"34\" r=\"1\" fill=\"#e6dfcd\"/>";
    set.pieces.push_back(terrain("old_road", road, false, kStoneName));
    // The hall's floor: a chequer of glazed squares gone dull.
    BlobLook hall = onGround(flag, "#c0b9a6", "#d3c7a8", {{"#8a816d", 2}, {"#b5ab93", 2}}, {}, 2, 12);
    hall.pattern =
        "<rect x=\"24\" y=\"0\" width=\"24\" height=\"24\" fill=\"#cabd9c\"/><rect x=\"0\" y=\"24\" width=\"24\" height=\"24\" fill=\"#cabd9c\"/>"
        "<path fill=\"none\" stroke=\"#b8ac8e\" stroke-width=\"2\" d=\"M0 0 H48 M0 24 H48 M0 48 H48 M0 0 V48 M24 0 V48 M48 0 V48\"/>";
    set.pieces.push_back(terrain("ruin_hall", hall, false, kStoneName));
    for (int v = 0; v < 3; ++v)
        set.pieces.push_back(single("ruin_wall" + std::to_string(v), art::ruinWall(v), "Ground3", true));
    return set;
}

// First-fit packing of blocks into rows of `columns` cells.
void layOut(TileSetDef& set) {
    // A collection has no atlas to pack, so tiles are numbered 0, 1, 2 in piece order and rows
    // stays 0. Each piece gets a single id, so it has to be one cell, as picture makes it.
    if (set.collection) {
        int id = 0;
        for (auto& p : set.pieces) p.ids = {id++};
        set.tileCount = id;
        return;
    }
    std::vector<std::vector<bool>> used;
    auto fits = [&](int col, int row, int w, int h) {
        // Keeps blocks from wrapping round the atlas edge. A piece wider than set.columns would
        // fit nowhere and the search in take has no end, so widths must stay within the columns.
        if (col + w > set.columns) return false;
        // Rows not yet in used count as free, which is how the atlas grows downwards.
        for (int r = row; r < row + h; ++r)
            for (int c = col; c < col + w; ++c)
                if (r < static_cast<int>(used.size()) && used[r][c]) return false;
        return true;
    };
    auto take = [&](int w, int h) {
        for (int row = 0;; ++row) {
            for (int col = 0; col < set.columns; ++col) {
                if (!fits(col, row, w, h)) continue;
                while (static_cast<int>(used.size()) < row + h) used.emplace_back(set.columns, false);
                for (int r = row; r < row + h; ++r)
                    for (int c = col; c < col + w; ++c) used[r][c] = true;
                return row * set.columns + col;
            }
        }
    };
    // A piece's place depends only on the pieces before it, and small pieces drop back into gaps.
    // In v_object the houses and the lab fill columns 0 to 13, tree and pine take 14 and 15 of the
    // top two rows, and the well lands at row 2, column 14: id 2 * 16 + 14 = 46.
    for (auto& p : set.pieces) {
        p.ids.clear();
        // Terrain shapes are placed cell by cell and need not be adjacent, so each id is stored in
        // shape order.
        if (p.blob) {
            for (size_t i = 0; i < allBlobShapes().size(); ++i) p.ids.push_back(take(1, 1));
            continue;
        }
        const int first = take(p.width, p.height);
        for (int r = 0; r < p.height; ++r)
            for (int c = 0; c < p.width; ++c) p.ids.push_back(first + r * set.columns + c);
    }
    // The count covers the whole grid, empty cells included: v_object has 5 rows of 16, so 80
    // tiles, of which 79 are drawn.
    set.rows = static_cast<int>(used.size());
    set.tileCount = set.rows * set.columns;
}

TileSetDef mapEditSet();  // at the end of this file

std::vector<TileSetDef> build() {
    std::vector<TileSetDef> sets{groundSet(), objectSet(), sandSet(), caveSet(), snowSet(), peopleSet(),
                                 gimmickSet(), hasuChipSet(), lotusSet(), mapEditSet(), desertSet(), volcanoSet(),
                                 towerSet(), ruinsSet()};
    for (auto& s : sets) {
        for (auto& p : s.pieces) {
            if (static_cast<int>(p.roles.size()) != p.width * p.height)
                throw std::logic_error("piece " + p.key + " has a role per cell missing");
            const Piece* base = p.variantOf.empty() ? nullptr : s.find(p.variantOf);
            if (!p.variantOf.empty() && (!p.blob || !base || !base->blob))
                throw std::logic_error("terrain " + p.key + " varies no terrain of its set");
        }
        layOut(s);
    }
    return sets;
}

}  // namespace

// Returns the first match, so a repeated key would hide the later piece; null when there is none.
// The pointer goes into pieces and holds only while that vector is unchanged.
const Piece* TileSetDef::find(const std::string& key) const {
    for (auto& p : pieces)
        if (p.key == key) return &p;
    return nullptr;
}

const std::vector<TileSetDef>& tileCatalog() {
    // If build throws, nothing is kept and the exception reaches the caller. Once built, the list
    // is const, so pointers into it stay valid until the program ends.
    static const std::vector<TileSetDef> sets = build();
    return sets;
}

// Matches the exact set name; null when no set has it.
const TileSetDef* findTileSet(const std::string& name) {
    for (auto& s : tileCatalog())
        if (s.name == name) return &s;
    return nullptr;
}

// The story's map edits: the gates a keeper raises over the player's head so
// the way under them opens, and the field that blooms once its soil is mended.
// The edits copy whole tiles from sample cells, so each gate is one repeated
// column: a 1 x 2 ground block (roof, solid up top) and a 1 x 2 block whose
// lower cell is the solid door on "Object".
namespace {

std::string svgRect(int x, int y, int w, int h, const char* fill) {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/>";
}

struct GateLook {
    const char* roof;
    const char* roofDark;
    const char* roofLight;
    const char* door;
    const char* doorDark;
};

// Two cells high: the roof seen from above, its eave at the bottom.
std::string gateRoof(const GateLook& g) {
    std::string s = svgRect(0, 0, 48, 96, g.roof);
    for (int y = 8; y < 80; y += 12) s += svgRect(0, y, 48, 3, g.roofDark);
    s += svgRect(0, 0, 48, 4, g.roofLight) + svgRect(22, 0, 4, 80, g.roofLight);
    s += svgRect(0, 80, 48, 16, g.roofDark) + svgRect(0, 92, 48, 4, "#10162b");
    return s;
}

// The door hangs under the eave, in the lower cell only.
std::string gateDoor(const GateLook& g) {
    std::string s = svgRect(2, 66, 44, 28, g.door);
    for (int x = 6; x < 46; x += 10) s += svgRect(x, 66, 4, 28, g.doorDark);
    s += svgRect(2, 64, 44, 5, g.doorDark) + svgRect(2, 78, 44, 3, g.doorDark);
    return s;
}

Piece gatePiece(std::string key, std::string svg, std::vector<CellRole> roles) {
    Piece p;
    p.key = std::move(key);
    p.svg = std::move(svg);
    p.height = 2;
    p.roles = std::move(roles);
    return p;
}

void addGate(TileSetDef& set, const std::string& name, const GateLook& look, const char* floorName) {
    set.pieces.push_back(gatePiece(name + "_roof", gateRoof(look),
                                   {{"Ground3", true, {}}, {"Ground3", false, floorName}}));
    set.pieces.push_back(gatePiece(name + "_door", gateDoor(look), {{"", false, {}}, {"Object", true, {}}}));
}

Piece fieldTile(std::string key, std::string svg, bool solid) {
    Piece p = single(std::move(key), std::move(svg), "Object", solid);
    p.once = false;  // every cell of the field, not once a patch
    return p;
}

// Furrowed soil under everything that grows; each plant tile repeats it so it
// can stand on any ground.
std::string soil() {
    std::string s = svgRect(0, 0, 48, 48, "#8a6240");
    for (int y = 6; y < 48; y += 16) s += svgRect(0, y, 48, 5, "#6f4c30");
    return s;
}

std::string sprigs(const char* stem, int height) {
    std::string s;
    for (int i = 0; i < 3; ++i) {
        const int x = 10 + i * 14, y = 10 + i % 2 * 16 + 12;
        s += "<path fill=\"none\" stroke=\"" + std::string(stem) + "\" stroke-width=\"2\" stroke-linecap=\"round\" d=\"M" +
             std::to_string(x) + " " + std::to_string(y) + " L" + std::to_string(x) + " " + std::to_string(y - height) +
             " M" + std::to_string(x) + " " + std::to_string(y - height / 2) + " L" + std::to_string(x + 4) + " " +
             std::to_string(y - height / 2 - 3) + "\"/>";
    }
    return s;
}

std::string bloom(const char* petal, const char* heart) {
    std::string s = soil() + sprigs("#3e8e3a", 12);
    const int spots[3][2] = {{10, 8}, {24, 24}, {38, 8}};
    for (auto& p : spots) {
        const std::string x = std::to_string(p[0]), y = std::to_string(p[1]);
        s += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"6\" fill=\"" + petal + "\" stroke=\"#10162b\" stroke-width=\"1\"/>";
        s += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"2\" fill=\"" + heart + "\"/>";
    }
    return s;
}

std::string scarecrow() {
    return soil() + svgRect(22, 8, 4, 38, "#7d5230") + svgRect(8, 18, 32, 4, "#7d5230") +
           "<circle cx=\"24\" cy=\"10\" r=\"7\" fill=\"#f0dc9c\" stroke=\"#10162b\" stroke-width=\"2\"/>" +
           "<path fill=\"#c0392b\" stroke=\"#10162b\" stroke-width=\"1\" d=\"M14 4 L34 4 L30 0 L18 0 Z\"/>" +
           svgRect(16, 22, 16, 12, "#5aa0e0");
}

}  // namespace

namespace {
TileSetDef mapEditSet() {
    TileSetDef set;
    set.name = "edits";
    set.columns = 8;
    // The timber gate of the cave's old gallery and the checkpoint of the grassland.
    addGate(set, "mine_gate", {"#6b5b4e", "#4a3f3a", "#8c7a6a", "#b07a45", "#7d5230"}, "t_cave03");
    addGate(set, "field_gate", {"#a53e36", "#7a2c26", "#d0574a", "#cf9a60", "#7d5230"}, "v_mura_0");
    Piece ground = single("soil", soil(), "Ground3", false, "v_mura_0");
    set.pieces.push_back(ground);
    set.pieces.push_back(fieldTile("withered", soil() + sprigs("#9a8a5a", 6), false));
    set.pieces.push_back(fieldTile("sprouts", soil() + sprigs("#7ed957", 8), false));
    set.pieces.push_back(fieldTile("bloom_yellow", bloom("#ffcf3f", "#e07a1f"), false));
    set.pieces.push_back(fieldTile("bloom_white", bloom("#fffdf0", "#ffcf3f"), false));
    set.pieces.push_back(fieldTile("scarecrow", scarecrow(), true));
    return set;
}
}  // namespace
