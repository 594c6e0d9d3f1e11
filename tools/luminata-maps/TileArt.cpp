/*
 * Draws the map's tiles, buildings and people as strings of SVG elements, without the enclosing
 * svg tag. Small helpers build basic shapes from numbers and colours, and the public functions
 * chain them into pictures. SVG paints in document order, so the order of the output is the depth:
 * shadows first, details last. Coordinates are pixels from the top left with y growing downward,
 * and larger pictures run on over several 48 px cells. Ground pictures begin with a full-cell
 * rectangle, while things standing on the ground leave the rest transparent. No state is kept
 * between calls.
 */
#include "TileArt.h"

#include <sstream>

namespace art {
namespace {

// Field palette (see content/art/tiles/README.md).
const char* const kInk = "#10162b";
// Where a material has three tones, the plain one is the body, the dark one shade and the light
// one highlights. Changing a tone here recolours each picture that uses it.
const char* const kGrass = "#6dbb5a";
const char* const kGrassDark = "#4f9a48";
const char* const kGrassLight = "#8fd16f";
const char* const kWood = "#b07a45";
const char* const kWoodDark = "#7d5230";
const char* const kWoodLight = "#cf9a60";
const char* const kStone = "#a9a399";
const char* const kStoneDark = "#837d73";
const char* const kStoneLight = "#c9c3b8";
const char* const kLeaf = "#3f8f4a";
const char* const kLeafDark = "#2d6e3a";
const char* const kLeafLight = "#63b35d";
const char* const kWall = "#f1e4c8";
const char* const kWallShade = "#d8c7a3";
const char* const kGlass = "#8fd3ff";
const char* const kGlassLight = "#d8f1ff";
const char* const kShadow = "#000000";

// A tuft shaped like a V with its foot at (x, y); the right tip is one pixel higher than the left.
// For (12, 16) the path is M9 11 L12 16 L15 10. Sums need no brackets in the output chain because
// + and - bind tighter than <<.
std::string blade(int x, int y, const char* color) {
    std::ostringstream s;
    s << "<path fill=\"none\" stroke=\"" << color << "\" stroke-width=\"2\" stroke-linecap=\"round\" d=\"M" << x - 3
      << ' ' << y - 5 << " L" << x << ' ' << y << " L" << x + 3 << ' ' << y - 6 << "\"/>";
    return s.str();
}

std::string dot(int x, int y, int r, const char* color) {
    std::ostringstream s;
    s << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r << "\" fill=\"" << color << "\"/>";
    return s.str();
}

// Four petals of radius 3 sit 3 px from the centre, so a blossom reaches 6 px each way. The heart
// comes last to cover the point where they meet.
std::string blossom(int x, int y, const char* petal, const char* heart) {
    std::ostringstream s;
    s << dot(x - 3, y, 3, petal) << dot(x + 3, y, 3, petal) << dot(x, y - 3, 3, petal) << dot(x, y + 3, 3, petal)
      << dot(x, y, 2, heart);
    return s.str();
}

// Mostly transparent, so the ground layer shows through. Callers draw it first, or the shadow
// would lie over the thing that casts it.
std::string shadow(int cx, int cy, int rx, int ry) {
    std::ostringstream s;
    s << "<ellipse cx=\"" << cx << "\" cy=\"" << cy << "\" rx=\"" << rx << "\" ry=\"" << ry << "\" fill=\"" << kShadow
      << "\" fill-opacity=\"0.22\"/>";
    return s.str();
}

// A rounded crown of leaves about (cx, cy), outlined, lit from the upper left.
std::string crown(int cx, int cy, int rx, int ry, const char* base, const char* dark, const char* light) {
    std::ostringstream s;
    s << "<ellipse cx=\"" << cx << "\" cy=\"" << cy << "\" rx=\"" << rx << "\" ry=\"" << ry << "\" fill=\"" << base
      << "\" stroke=\"" << kInk << "\" stroke-width=\"2\"/>";
    // The shade moves right and down with the radii. In whole numbers, rx 20 and ry 16 shift it by
    // (5, 5) and give it radii 13 and 8, which keeps it inside the crown.
    s << "<ellipse cx=\"" << cx + rx / 4 << "\" cy=\"" << cy + ry / 3 << "\" rx=\"" << rx * 2 / 3 << "\" ry=\""
      << ry / 2 << "\" fill=\"" << dark << "\" fill-opacity=\"0.8\"/>";
    // The highlight goes the other way: the same crown gets it shifted by (-6, -5), with radii 6
    // and 4.
    s << "<ellipse cx=\"" << cx - rx / 3 << "\" cy=\"" << cy - ry / 3 << "\" rx=\"" << rx / 3 << "\" ry=\"" << ry / 4
      << "\" fill=\"" << light << "\"/>";
    return s.str();
}

// The outline is 2 px wide and centred on the edge, so an outlined rectangle reaches 1 px further
// out on each side than its numbers say.
std::string rect(int x, int y, int w, int h, const char* fill, bool outline = false, int rx = 0) {
    std::ostringstream s;
    s << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill
      << "\"";
    if (rx > 0) s << " rx=\"" << rx << "\"";
    if (outline) s << " stroke=\"" << kInk << "\" stroke-width=\"2\"";
    s << "/>";
    return s.str();
}

std::string window(int x, int y, int w, int h) {
    std::ostringstream s;
    // The bars come last, over the glass and its gleam. A 22 x 22 window at (26, 122) gets them at
    // x 37 and y 133.
    s << rect(x, y, w, h, kGlass, true) << rect(x + 3, y + 3, w / 3, h / 3, kGlassLight)
      << "<path fill=\"none\" stroke=\"" << kInk << "\" stroke-width=\"2\" d=\"M" << x + w / 2 << ' ' << y << " V"
      << y + h << " M" << x << ' ' << y + h / 2 << " H" << x + w << "\"/>";
    return s.str();
}

// A round-bottomed flask: the laboratory's emblem.
std::string flask(int cx, int cy, const char* glass, const char* liquid) {
    // The outline reaches from 20 px above the centre to 18 below and stays within 18 px to either
    // side, plus half the stroke. Place the centre with that room in mind.
    std::ostringstream s;
    s << "<path fill=\"" << glass << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" d=\"M" << cx - 5 << ' ' << cy - 20
      << " H" << cx + 5 << " V" << cy - 8 << " L" << cx + 16 << ' ' << cy + 12 << " Q" << cx + 18 << ' ' << cy + 18 << ' '
      << cx + 12 << ' ' << cy + 18 << " H" << cx - 12 << " Q" << cx - 18 << ' ' << cy + 18 << ' ' << cx - 16 << ' '
      << cy + 12 << " L" << cx - 5 << ' ' << cy - 8 << " Z\"/>";
    // The liquid is drawn over the glass and held just inside its sloping side: 4 px below the
    // centre the glass is about 11.6 px out and the liquid 11; at 12 px below they are 16 and 15.
    s << "<path fill=\"" << liquid << "\" d=\"M" << cx - 11 << ' ' << cy + 4 << " H" << cx + 11 << " L" << cx + 15 << ' '
      << cy + 12 << " Q" << cx + 16 << ' ' << cy + 16 << ' ' << cx + 12 << ' ' << cy + 16 << " H" << cx - 12 << " Q"
      << cx - 16 << ' ' << cy + 16 << ' ' << cx - 15 << ' ' << cy + 12 << " Z\"/>";
    s << dot(cx - 3, cy + 9, 2, "#ffffff") << dot(cx + 4, cy + 12, 1, "#ffffff");
    return s.str();
}

}  // namespace

// Blades and dots stay clear of the cell's edge, so the variants can lie next to each other in any
// mix without a visible seam.
std::string grass(int variant) {
    std::ostringstream s;
    s << rect(0, 0, kCell, kCell, kGrass);
    if (variant == 0) {
        s << blade(12, 16, kGrassDark) << blade(34, 36, kGrassDark) << dot(36, 12, 1, kGrassLight)
          << dot(10, 38, 1, kGrassLight);
    } else if (variant == 1) {
        s << blade(10, 12, kGrassDark) << blade(16, 14, kGrassDark) << blade(30, 30, kGrassDark)
          << blade(36, 32, kGrassDark) << blade(20, 42, kGrassLight) << dot(40, 10, 1, kGrassLight);
    } else {
        // Reached for every variant other than 0 and 1.
        s << blade(14, 34, kGrassDark) << dot(12, 12, 2, "#ffffff") << dot(34, 22, 2, "#ffe27a")
          << dot(26, 40, 2, "#ffffff") << dot(40, 40, 1, kGrassLight);
    }
    return s.str();
}

std::string tallGrass() {
    std::ostringstream s;
    s << rect(0, 0, kCell, kCell, kGrassDark);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The middle row is pushed 4 px to the right to break up the grid: its tufts stand at
            // x 12, 28 and 44, those of the outer rows at 8, 24 and 40.
            const int x = 8 + col * 16 + (row % 2) * 4, y = 14 + row * 15;
            s << "<path fill=\"" << kLeaf << "\" stroke=\"" << kLeafDark << "\" stroke-width=\"1\" d=\"M" << x - 6
              << ' ' << y << " L" << x - 3 << ' ' << y - 11 << " L" << x << ' ' << y - 3 << " L" << x + 3 << ' '
              << y - 12 << " L" << x + 6 << ' ' << y << " Z\"/>";
            s << blade(x, y - 2, kGrassLight);
        }
    }
    return s.str();
}

std::string caveFloor(int variant) {
    std::ostringstream s;
    s << rect(0, 0, kCell, kCell, "#8c7a6a");
    s << dot(12, 14, 2, "#6b5b4e") << dot(34, 30, 2, "#6b5b4e") << dot(22, 40, 1, "#a8978a");
    // Variant 1 adds to the common marks; other numbers give the plain floor.
    if (variant == 1) s << "<ellipse cx=\"30\" cy=\"14\" rx=\"5\" ry=\"3\" fill=\"#6b5b4e\"/>" << dot(14, 34, 3, "#a8978a");
    return s.str();
}

std::string caveWall() {
    std::ostringstream s;
    // The jagged dark part meets both sides of the cell at y 30, so walls placed side by side join
    // up. Moving one end means moving the other too.
    s << rect(0, 0, kCell, kCell, "#4a3f3a") << rect(0, 0, kCell, 10, "#6b5b4e")
      << "<path fill=\"#3a312d\" d=\"M0 30 L10 24 L22 32 L34 22 L48 30 V48 H0 Z\"/>" << dot(14, 18, 2, "#6b5b4e")
      << dot(36, 38, 2, "#2c2522");
    return s.str();
}

std::string ladder() {
    std::ostringstream s;
    // The floor is part of this picture, so the ladder needs no ground piece below it. The rails
    // run the full height to meet those of a ladder above or below.
    s << caveFloor(0) << rect(10, 0, 5, kCell, kWoodDark) << rect(33, 0, 5, kCell, kWoodDark);
    // Rungs lie at y 6, 18, 30 and 42. The step of 12 divides the 48 px cell, so the spacing
    // carries on evenly into the next cell.
    for (int y = 6; y < kCell; y += 12) s << rect(12, y, 24, 4, kWood, true);
    return s.str();
}

std::string snow(int variant) {
    std::ostringstream s;
    s << rect(0, 0, kCell, kCell, "#f4f8ff") << dot(14, 16, 3, "#d5e2f2") << dot(34, 34, 2, "#d5e2f2");
    // As with the cave floor, just variant 1 adds a drift to the plain picture.
    if (variant == 1) s << "<ellipse cx=\"30\" cy=\"14\" rx=\"8\" ry=\"3\" fill=\"#d5e2f2\"/>" << dot(12, 38, 2, "#ffffff");
    return s.str();
}

std::string ice() {
    std::ostringstream s;
    // The second M lifts the pen, so one path holds both glints.
    s << rect(0, 0, kCell, kCell, "#bfe8ff")
      << "<path fill=\"none\" stroke=\"#e9f8ff\" stroke-width=\"3\" stroke-linecap=\"round\" d=\"M8 18 L20 8 M26 40 L40 28\"/>"
      << "<path fill=\"none\" stroke=\"#9fd4f2\" stroke-width=\"1\" d=\"M4 34 L16 30 L22 36\"/>";
    return s.str();
}

std::string flowers(int variant) {
    std::ostringstream s;
    // There is no background here, so the flowers need a ground piece on a lower layer. The blades
    // come first and the blossoms are painted over them; other variants than 0 share the second
    // picture.
    if (variant == 0) {
        s << blade(12, 30, kGrassDark) << blade(34, 40, kGrassDark) << blossom(12, 16, "#ff6f7d", "#ffd166")
          << blossom(34, 26, "#ffd166", "#e07a1f") << blossom(22, 38, "#ff6f7d", "#ffd166");
    } else {
        s << blade(16, 38, kGrassDark) << blade(36, 22, kGrassDark) << blossom(14, 22, "#ffffff", "#ffd166")
          << blossom(34, 12, "#8ab4ff", "#ffffff") << blossom(32, 36, "#ffffff", "#ffd166");
    }
    return s.str();
}

std::string bush() {
    std::ostringstream s;
    // The crown ends at y 42 and the shadow at 46, so a rim of shadow stays visible below the
    // leaves.
    s << shadow(24, 40, 20, 6) << crown(24, 26, 20, 16, kLeaf, kLeafDark, kLeafLight) << dot(16, 30, 2, "#ff6f7d")
      << dot(30, 20, 2, "#ff6f7d");
    return s.str();
}

std::string rock() {
    std::ostringstream s;
    // The light facet lies at the upper left and the dark one at the lower right, matching the
    // light on the leaf crowns.
    s << shadow(24, 40, 19, 6)
      << "<path fill=\"" << kStone << "\" stroke=\"" << kInk
      << "\" stroke-width=\"2\" d=\"M6 38 L9 20 L20 10 L34 12 L42 24 L42 38 Z\"/>"
      << "<path fill=\"" << kStoneLight << "\" d=\"M12 22 L20 14 L30 15 L22 22 Z\"/>"
      << "<path fill=\"" << kStoneDark << "\" d=\"M28 36 L40 26 L40 37 Z\"/>";
    return s.str();
}

std::string sign() {
    std::ostringstream s;
    // The post starts at y 24, behind the board that ends at 28; the overlap keeps a gap from
    // showing between them. Bars stand in for writing.
    s << shadow(24, 42, 12, 4) << rect(21, 24, 6, 18, kWoodDark, true) << rect(6, 8, 36, 20, kWood, true, 3)
      << rect(10, 12, 28, 2, kWoodLight) << rect(12, 17, 20, 2, kWoodDark) << rect(12, 21, 14, 2, kWoodDark);
    return s.str();
}

std::string fence() {
    std::ostringstream s;
    // The rails run from edge to edge at fixed heights, so cells side by side make one continuous
    // fence, with a post in the middle of each cell.
    s << rect(0, 18, kCell, 6, kWood) << rect(0, 30, kCell, 6, kWood) << rect(0, 18, kCell, 2, kWoodLight)
      << rect(0, 30, kCell, 2, kWoodLight) << rect(0, 23, kCell, 1, kWoodDark) << rect(0, 35, kCell, 1, kWoodDark)
      << rect(20, 10, 8, 32, kWood, true, 2) << rect(22, 12, 2, 26, kWoodLight);
    return s.str();
}

std::string stump() {
    std::ostringstream s;
    // The cut face is centred on the top edge of the trunk, and its radius 14 is half the trunk's
    // width of 28, so the flat rectangle reads as a cylinder.
    s << shadow(24, 38, 16, 5) << rect(10, 18, 28, 18, kWoodDark, true, 4)
      << "<ellipse cx=\"24\" cy=\"18\" rx=\"14\" ry=\"7\" fill=\"" << kWoodLight << "\" stroke=\"" << kInk
      << "\" stroke-width=\"2\"/><ellipse cx=\"24\" cy=\"18\" rx=\"6\" ry=\"3\" fill=\"none\" stroke=\"" << kWood
      << "\" stroke-width=\"2\"/>";
    return s.str();
}

std::string tree() {
    std::ostringstream s;
    // One cell wide and two high. The trunk is drawn before the crown, which reaches down to y 69
    // and hides the trunk's top, from 62 on.
    s << shadow(24, 90, 16, 5) << rect(19, 62, 10, 28, kWoodDark, true) << rect(21, 64, 3, 22, kWood)
      << crown(24, 38, 21, 31, kLeaf, kLeafDark, kLeafLight) << dot(14, 54, 3, kLeafLight)
      << dot(33, 22, 2, kLeafLight);
    return s.str();
}

std::string pine() {
    std::ostringstream s;
    s << shadow(24, 90, 14, 5) << rect(20, 70, 8, 20, kWoodDark, true);
    // Three tiers of needles, the lowest widest.
    const int tiers[3][3] = {{4, 44, 20}, {22, 60, 22}, {40, 78, 22}};
    // Each row holds the tip's y, the base's y and half the base's width: {4, 44, 20} is a
    // triangle from (24, 4) to a base from x 4 to 44 at y 44. Going downward, each tier is painted
    // over the foot of the one above, as the second starts at 22.
    for (auto& t : tiers) {
        s << "<path fill=\"#2f7a4f\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" d=\"M24 "
          << t[0] << " L" << 24 + t[2] << ' ' << t[1] << " H" << 24 - t[2] << " Z\"/>";
        // The shade covers the right side alone and keeps off the outline; for the first tier it
        // runs from (24, 10) to (40, 42) and back to x 26.
        s << "<path fill=\"#1f5a3a\" d=\"M24 " << t[0] + 6 << " L" << 24 + t[2] - 4 << ' ' << t[1] - 2 << " H26 Z\"/>";
    }
    return s.str();
}

// Fills a block of 4 x 4 cells, 192 px each way. Both colours go into the SVG as given, so they
// must be valid SVG colour values.
std::string house(const std::string& roof, const std::string& roofShade) {
    std::ostringstream s;
    // Wall, then the roof overhanging it; the door sits in the second column.
    s << rect(12, 100, 168, 86, kWall, true) << rect(13, 170, 166, 15, kWallShade);
    // The door spans x 58 to 88, inside the column from 48 to 96. Moving it to another column also
    // moves the cell a player would expect to enter by.
    s << rect(58, 126, 30, 60, kWoodDark, true) << rect(62, 130, 22, 24, kWood) << dot(81, 158, 2, "#ffd166");
    s << rect(58, 186, 30, 4, kStone);
    s << window(26, 122, 22, 22) << window(112, 122, 26, 24) << window(146, 122, 26, 24);
    // The chimney goes before the roof, which hides everything of it below the ridge at y 14.
    s << rect(140, 8, 16, 30, kStone, true) << rect(138, 6, 20, 6, kStoneDark, true);
    s << "<path fill=\"" << roof << "\" stroke=\"" << kInk
      << "\" stroke-width=\"2\" stroke-linejoin=\"round\" d=\"M20 14 H172 L188 106 H4 Z\"/>";
    for (int y = 34; y < 104; y += 18) {
        // Follows the roof's left slope, which moves out from x 20 to 4 between y 14 and 106, 16
        // px over 92. At y 34 the inset is 17, so the line runs from 19 to 173, 2 px in from the
        // slope on both sides.
        const int inset = 20 - (y - 14) * 16 / 92;
        s << "<path fill=\"none\" stroke=\"" << roofShade << "\" stroke-width=\"3\" d=\"M" << inset + 2 << ' ' << y
          << " H" << 192 - inset - 2 << "\"/>";
    }
    s << "<path fill=\"" << roofShade << "\" d=\"M5 98 H187 L188 106 H4 Z\"/>";
    s << "<path fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.35\" stroke-width=\"3\" d=\"M24 20 H96\"/>";
    return s.str();
}

std::string lab() {
    std::ostringstream s;
    const char* labWall = "#eef3f7";
    const char* labShade = "#c9d6e3";
    const char* roof = "#3aa39a";
    const char* roofShade = "#2b7f78";
    // The picture takes 6 x 5 cells, 288 x 240 px, and is built from the wall outward: windows,
    // door and name plate, then the roof over the top of the wall.
    s << rect(12, 84, 264, 150, labWall, true) << rect(13, 212, 262, 21, labShade);
    s << rect(13, 120, 262, 6, roofShade);
    s << window(28, 140, 34, 30) << window(76, 140, 34, 30) << window(178, 140, 34, 30) << window(226, 140, 34, 30);
    // Glass double door under the emblem.
    s << rect(118, 156, 52, 78, kGlass, true) << rect(122, 160, 12, 30, kGlassLight)
      << "<path stroke=\"" << kInk << "\" stroke-width=\"2\" d=\"M144 156 V234\"/>";
    s << rect(112, 234, 64, 4, kStone);
    // The flask is taller than the plate: it runs from y 118 to 156 while the plate runs from 130
    // to 152, so it stands out above and below.
    s << rect(104, 130, 80, 22, roof, true, 4) << flask(144, 138, "#ffffff", "#ffd166");
    // Its lower edge at y 92 covers the top of the wall at 84, which closes the joint between
    // them.
    s << "<path fill=\"" << roof << "\" stroke=\"" << kInk
      << "\" stroke-width=\"2\" stroke-linejoin=\"round\" d=\"M8 10 H280 L284 92 H4 Z\"/>";
    s << "<path fill=\"" << roofShade << "\" d=\"M5 80 H283 L284 92 H4 Z\"/>";
    // Two nested rectangles, the inner one 4 px smaller on each side, leave a dark frame that
    // makes the panel look raised.
    s << rect(24, 22, 240, 48, roofShade, false, 6) << rect(28, 26, 232, 40, roof, false, 5);
    s << flask(144, 46, "#e9f8ff", "#7cc3f0");
    // The two panes mirror each other about the middle at x 144, each 54 px away from it; move
    // them as a pair.
    s << rect(50, 34, 40, 24, kGlass, true) << rect(198, 34, 40, 24, kGlass, true);
    return s.str();
}

std::string well() {
    std::ostringstream s;
    // Takes 2 x 2 cells. The water's centre is 6 px higher than the stone's, so the rim is 6 px
    // wide at the back and 18 at the front, which gives the well its depth. The beam comes last to
    // cover the tops of the posts.
    s << shadow(48, 84, 36, 8) << "<ellipse cx=\"48\" cy=\"54\" rx=\"36\" ry=\"30\" fill=\"" << kStone << "\" stroke=\""
      << kInk << "\" stroke-width=\"2\"/>"
      << "<ellipse cx=\"48\" cy=\"48\" rx=\"24\" ry=\"18\" fill=\"#2a5f9e\" stroke=\"" << kStoneDark
      << "\" stroke-width=\"3\"/>"
      << "<ellipse cx=\"42\" cy=\"44\" rx=\"8\" ry=\"3\" fill=\"#7cc3f0\"/>"
      << "<path fill=\"none\" stroke=\"" << kStoneDark << "\" stroke-width=\"2\" d=\"M14 62 Q48 92 82 62\"/>"
      << rect(10, 6, 6, 50, kWoodDark, true) << rect(80, 6, 6, 50, kWoodDark, true)
      << rect(8, 4, 80, 6, kWood, true);
    return s.str();
}

std::string flowerBed() {
    std::ostringstream s;
    // Two cells wide and one high: the wooden frame first, then the soil inside it.
    s << rect(3, 8, 90, 34, kWoodDark, true, 4) << rect(8, 13, 80, 24, "#7a5a3a", false, 3);
    // Blossoms stand at x 16 to 80 in steps of 16, at y 22 and 30 in turn. With their reach of 6
    // px they just fit in the soil, so a sixth one or a wider step would leave it.
    for (int i = 0; i < 5; ++i)
        s << blossom(16 + i * 16, 22 + (i % 2) * 8, i % 2 ? "#ffd166" : "#ff6f7d", i % 2 ? "#e07a1f" : "#ffd166");
    return s.str();
}

std::string villager(const std::string& hair, const std::string& shirt, const std::string& legs) {
    std::ostringstream s;
    // Drawn from the feet up, each part covering the joint with the one before: the shirt hides
    // the tops of the legs, the head the collar, and the hair the top of the head.
    s << shadow(24, 44, 12, 3);
    s << rect(17, 34, 6, 10, legs.c_str(), true, 2) << rect(25, 34, 6, 10, legs.c_str(), true, 2);
    s << "<path fill=\"" << shirt << "\" stroke=\"" << kInk
      << "\" stroke-width=\"2\" stroke-linejoin=\"round\" d=\"M13 38 Q12 24 24 23 Q36 24 35 38 Z\"/>";
    s << rect(9, 26, 6, 11, shirt.c_str(), true, 3) << rect(33, 26, 6, 11, shirt.c_str(), true, 3);
    s << "<circle cx=\"24\" cy=\"15\" r=\"11\" fill=\"#f2c9a0\" stroke=\"" << kInk << "\" stroke-width=\"2\"/>";
    s << "<path fill=\"" << hair << "\" stroke=\"" << kInk
      << "\" stroke-width=\"2\" d=\"M13 15 Q13 3 24 3 Q35 3 35 15 Q30 9 24 10 Q18 9 13 15 Z\"/>";
    // Eyes and cheeks come last and lie below the fringe, so neither the head nor the hair paints
    // over them.
    s << dot(20, 17, 1, kInk) << dot(28, 17, 1, kInk) << dot(17, 20, 2, "#f4a0a0") << dot(31, 20, 2, "#f4a0a0");
    return s.str();
}

}  // namespace art
