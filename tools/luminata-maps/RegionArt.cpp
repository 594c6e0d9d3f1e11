/*
 * Draws the region tiles and props as SVG fragments for a cell 48 units square, with the origin at
 * the top left and y growing downwards. Small helpers in the unnamed namespace return single
 * shapes, and the public functions join them into one string without an svg root element. Later
 * shapes cover earlier ones, so the order of the pieces is the depth of the picture. Floors and
 * walls fill the cell first, while props leave the rest transparent to lie over a ground. A
 * variant number changes details and leaves the base design alone.
 */
#include "RegionArt.h"

#include <sstream>

#include "TileArt.h"

namespace art {
namespace {

// Outline colour shared by the props, so that they look like one set.
const char* const kInk = "#10162b";

// The sand's middle tone with its shade and highlight; the rock tones below follow the same
// scheme.
const char* const kSand = "#f0dc9c";
const char* const kSandDark = "#dcc283";
const char* const kSandLight = "#fbeec4";

const char* const kRock = "#8a7365";
const char* const kRockDark = "#6b574c";
const char* const kRockLight = "#a08a7b";

// The smallest building block, used for grains, glints, moss and steam alike.
std::string dot(int x, int y, int r, const char* color) {
    std::ostringstream s;
    s << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r << "\" fill=\"" << color << "\"/>";
    return s.str();
}

// Opaque and as large as the cell, so it has to be the first thing drawn.
std::string ground(const char* color) {
    return std::string("<rect width=\"48\" height=\"48\" fill=\"") + color + "\"/>";
}

// An extra attribute is put straight before d=, so the text passed must end with a space.
std::string stroke(const std::string& d, const char* color, int width, const char* extra = "") {
    return std::string("<path fill=\"none\" stroke=\"") + color + "\" stroke-width=\"" + std::to_string(width) +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" " + extra + "d=\"" + d + "\"/>";
}

// Black at a fifth of full strength, so the ground beneath shows through; a prop draws this before
// its body.
std::string shadow(int cx, int cy, int rx, int ry) {
    std::ostringstream s;
    s << "<ellipse cx=\"" << cx << "\" cy=\"" << cy << "\" rx=\"" << rx << "\" ry=\"" << ry
      << "\" fill=\"#000000\" fill-opacity=\"0.2\"/>";
    return s.str();
}

// A small stone lit from the upper left.
std::string pebble(int x, int y, int rx, int ry, const char* base, const char* dark, const char* light) {
    std::ostringstream s;
    // The dark ellipse goes down first, one unit right and two down, and shows as a rim under the
    // base colour. The glint sits half a radius up and left in whole numbers: radii 3 and 2 at
    // 14,34 put it at 13,33.
    s << "<ellipse cx=\"" << x + 1 << "\" cy=\"" << y + 2 << "\" rx=\"" << rx << "\" ry=\"" << ry << "\" fill=\"" << dark
      << "\"/><ellipse cx=\"" << x << "\" cy=\"" << y << "\" rx=\"" << rx << "\" ry=\"" << ry << "\" fill=\"" << base
      << "\"/>" << dot(x - rx / 2, y - ry / 2, 1, light);
    return s.str();
}


// Here a space already stands before the extra attributes, and the tag closes after them, so they
// need no trailing space, unlike those of stroke.
std::string box(int x, int y, int w, int h, const char* color, const char* extra = "") {
    std::ostringstream s;
    s << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << color
      << "\" " << extra << "/>";
    return s.str();
}

// A joint along every edge, half its width in this cell: two cells side by side
// show one whole joint, so a floor of them reads as a grid without a seam.
std::string edgeJoints(const char* color) {
    // Each strip is one unit wide and lies inside the cell, so together with its neighbour's strip
    // the joint is two units wide.
    return box(0, 0, 48, 1, color) + box(0, 47, 48, 1, color) + box(0, 0, 1, 48, color) + box(47, 0, 1, 48, color);
}

// Courses of bricks `h` high and `w` wide, every other course shifted half a
// brick; both divide 48 so the bond carries on into the next cell.
std::string bond(int w, int h, const char* face, const char* mortar, const char* lit) {
    std::ostringstream s;
    // The whole cell takes the brick colour, and the courses are then marked out by lines on top
    // of it.
    s << box(0, 0, 48, 48, face);
    for (int y = 0; y < 48; y += h) {
        // The top two units of a course catch the light and the bottom two are mortar. With h at
        // 12 the first course is lit from 0 to 2 and has mortar from 10 to 12.
        s << box(0, y, 48, 2, lit) << box(0, y + h - 2, 48, 2, mortar);
        const int shift = (y / h) % 2 ? w / 2 : 0;
        for (int x = shift; x < 48; x += w) s << box(x == 0 ? 0 : x - 1, y, x == 0 ? 1 : 2, h, mortar);
        if (shift) s << box(0, y, 1, h, mortar) << box(47, y, 1, h, mortar);
    }
    return s.str();
}

}  // namespace

// A wall cell in three layers: the rock, a band 10 units high along the top, and a jagged dark
// foot whose straight sides run to the cell's lower corners. The seam colour may be null for a
// wall without one; the other colours are required.
std::string ridgedWall(const char* rock, const char* top, const char* dark, const char* seam) {
    std::ostringstream s;
    s << ground(rock) << "<rect width=\"48\" height=\"10\" fill=\"" << top << "\"/>"
      << "<path fill=\"" << dark << "\" d=\"M0 30 L10 24 L22 32 L34 22 L48 30 V48 H0 Z\"/>" << dot(14, 18, 2, top)
      << dot(36, 38, 2, rock);
    // The bright spot lies on a corner of the seam's line, at 16,35, so the two must be moved
    // together.
    if (seam) s << stroke("M8 38 L16 35 L24 39 L31 36", seam, 2) << dot(16, 35, 1, "#ffd27a");
    return s.str();
}

// Variants 1 to 3 add ripples, pebbles or a hummock to the plain sand, 4 is a second plain cell,
// and other numbers give the first plain one.
std::string desertSand(int variant) {
    std::ostringstream s;
    if (variant == 4)  // the plain cell again with its grains elsewhere, so the grid does not show
        s << ground(kSand) << dot(9, 36, 1, kSandDark) << dot(37, 10, 1, "#ffffff") << dot(31, 39, 1, kSandDark);
    else
        s << ground(kSand) << dot(18, 20, 1, kSandDark) << dot(30, 26, 1, "#ffffff") << dot(24, 32, 1, kSandDark);
    if (variant == 1) {
        // Wind ripples: a shaded trough under a lit crest, ends kept off the edges.
        s << stroke("M9 19 Q16 15 23 19 T37 18", "#e5cd8f", 2) << stroke("M10 17 Q16 13 22 17", kSandLight, 1)
          << stroke("M14 33 Q20 29 26 33 T38 32", "#e5cd8f", 2);
    } else if (variant == 2) {
        // The last pebble has a vertical radius of 1, and half of that is 0 in whole numbers, so
        // its glint sits level with its centre at 36,36.
        s << pebble(14, 34, 3, 2, "#c9b48a", "#a8905f", "#e6d7b4") << pebble(33, 14, 2, 2, "#b9a27a", "#98805a", "#ddcfae")
          << pebble(37, 36, 2, 1, "#c9b48a", "#a8905f", "#e6d7b4");
    } else if (variant == 3) {
        // A low hummock: its lit crest over a shaded foot.
        s << "<ellipse cx=\"25\" cy=\"27\" rx=\"13\" ry=\"5\" fill=\"#e6cd8f\"/>"
          << "<ellipse cx=\"23\" cy=\"25\" rx=\"12\" ry=\"4\" fill=\"#f5e4ad\"/>";
    }
    return s.str();
}

// A tuft whose five main blades start from one root at 24,38, with shorter dark blades at both
// sides.
std::string dryGrass() {
    std::ostringstream s;
    s << shadow(24, 38, 11, 3);
    const char* straw = "#c9a55a";
    const char* strawDark = "#9c7a3c";
    // The same blades are drawn twice, 3 wide in the dark tone and 1 wide in straw, which leaves a
    // dark edge one unit wide on both sides.
    s << stroke("M24 38 L17 25 M24 38 L21 22 M24 38 L26 21 M24 38 L30 24 M24 38 L33 29", strawDark, 3)
      << stroke("M24 38 L17 25 M24 38 L21 22 M24 38 L26 21 M24 38 L30 24 M24 38 L33 29", straw, 1)
      << stroke("M12 40 L10 34 M13 40 L15 33", strawDark, 2) << stroke("M36 41 L35 35 M37 41 L40 36", strawDark, 2);
    return s.str();
}

// The shadow comes first, then the long bone as a closed outlined shape, and the rib as an open
// line.
std::string bones() {
    std::ostringstream s;
    const char* bone = "#f4efe2";
    const char* boneShade = "#cfc6b0";
    s << shadow(24, 36, 15, 4);
    // A long bone lying across, knuckled at both ends.
    s << "<path fill=\"" << bone << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      << "d=\"M13 28 Q10 25 12 23 Q14 21 16 24 L31 30 Q33 27 36 29 Q38 32 35 33 Q37 36 34 37 Q31 38 31 34 L16 28 "
         "Q15 31 12 31 Q9 30 13 28 Z\"/>";
    s << stroke("M17 27 L30 32", boneShade, 1);
    // A rib beside it.
    s << stroke("M30 16 Q38 17 39 24", kInk, 5) << stroke("M30 16 Q38 17 39 24", bone, 2);
    return s.str();
}

// Drawn without a shadow, as the plants are small and lie close to the ground.
std::string desertFlowers() {
    std::ostringstream s;
    const char* leaf = "#8fa873";
    const char* leafDark = "#6c8656";
    s << stroke("M16 36 L13 30 M16 36 L19 29 M32 30 L29 24 M32 30 L35 23", leafDark, 3)
      << stroke("M16 36 L13 30 M16 36 L19 29 M32 30 L29 24 M32 30 L35 23", leaf, 1);
    // Each blossom sits one unit right of a leaf tip and two above it: the tip at 13,30 carries
    // the flower at 14,28. Moving a leaf means moving its flower as well.
    for (auto [x, y] : {std::pair{14, 28}, std::pair{20, 27}, std::pair{30, 22}, std::pair{36, 21}}) {
        s << dot(x, y, 3, "#ffb347") << dot(x, y, 1, "#fff3c4");
    }
    return s.str();
}

// Built from back to front: shadow, two arms, trunk, shading, spines and the flower on top.
std::string cactus() {
    std::ostringstream s;
    const char* green = "#5aa55a";
    const char* dark = "#3f8a48";
    const char* light = "#85c777";
    s << shadow(24, 42, 13, 4);
    // Arms first, then the trunk over their roots.
    s << "<path fill=\"" << green << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      << "d=\"M19 30 H13 Q9 30 9 26 V17 Q9 14 12 14 Q15 14 15 17 V24 H19 Z\"/>";
    s << "<path fill=\"" << green << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      << "d=\"M29 26 H33 V13 Q33 10 36 10 Q39 10 39 13 V28 Q39 32 35 32 H29 Z\"/>";
    // The trunk spans 18 to 30, while the arms reach in to 19 and 29, so it hides the ends of
    // their outlines.
    s << "<path fill=\"" << green << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      << "d=\"M18 42 V11 Q18 5 24 5 Q30 5 30 11 V42 Z\"/>";
    // Shade on the right and a light line on the left keep the light coming from the same side as
    // on the pebbles.
    s << "<path fill=\"" << dark << "\" d=\"M26 9 Q29 10 29 13 V41 H26 Z\"/>";
    s << stroke("M21 11 V38", light, 2);
    // The first three spines are on the trunk, and the last two on the left and right arms.
    for (auto [x, y] : {std::pair{22, 16}, std::pair{26, 24}, std::pair{22, 32}, std::pair{12, 20}, std::pair{36, 17}})
        s << dot(x, y, 1, "#fff3c4");
    s << dot(24, 6, 3, "#ff7fa0") << dot(24, 6, 1, "#ffd166");
    return s.str();
}

// One outlined silhouette carries a light facet above and a dark one on the right. The facets have
// no outline and stay inside the silhouette, or they would cover its ink.
std::string sandstoneRock() {
    std::ostringstream s;
    s << shadow(24, 40, 19, 6)
      << "<path fill=\"#c98f5f\" stroke=\"" << kInk
      << "\" stroke-width=\"2\" stroke-linejoin=\"round\" d=\"M6 38 L8 22 L18 12 L32 12 L41 21 L42 38 Z\"/>"
      << "<path fill=\"#e2ad7c\" d=\"M11 23 L19 15 L30 15 L24 22 Z\"/>"
      << "<path fill=\"#a8703f\" d=\"M29 37 L40 25 L40 37 Z\"/>" << stroke("M10 30 H30", "#b27a4c", 2);
    return s.str();
}

// Numbered like the sand: 1 to 3 add stones, ash or a glowing crack, 4 moves the specks of the
// plain cell, and other values give that plain cell.
std::string volcanicRock(int variant) {
    std::ostringstream s;
    if (variant == 4)  // the plain cell again with its specks elsewhere
        s << ground(kRock) << dot(36, 12, 2, kRockDark) << dot(10, 32, 1, kRockDark) << dot(28, 24, 1, kRockLight);
    else
        s << ground(kRock) << dot(12, 14, 2, kRockDark) << dot(34, 30, 1, kRockDark) << dot(24, 40, 1, kRockLight);
    if (variant == 1) {
        // Scoria: dark bubbly stones.
        s << pebble(30, 14, 4, 3, "#5e4f49", "#463a36", "#7a6a62") << pebble(15, 33, 3, 2, "#5e4f49", "#463a36", "#7a6a62")
          << dot(28, 14, 1, "#463a36") << dot(38, 36, 2, kRockDark);
    } else if (variant == 2) {
        // Fallen ash.
        for (auto [x, y] : {std::pair{10, 24}, std::pair{18, 10}, std::pair{28, 22}, std::pair{38, 12}, std::pair{20, 34},
                            std::pair{36, 40}, std::pair{8, 40}})
            s << dot(x, y, 1, "#c2b8b0");
        // A flat, slightly lighter patch in the middle, among the scattered flecks.
        s << "<ellipse cx=\"26\" cy=\"27\" rx=\"7\" ry=\"2\" fill=\"#978172\"/>";
    } else if (variant == 3) {
        // A crack with heat in it, ends well inside the cell.
        // A fissure glowing from below, ends well inside the cell.
        const char* fissure = "M12 18 L18 22 L16 27 L24 29 L22 34 L31 36";
        // One path is stroked from wide to narrow: a faint glow 7 wide, a dark edge 4 wide and a
        // hot core 2 wide. Drawn in the opposite order, the wide strokes would bury the core. The
        // last, brightest line follows just the middle three points.
        s << stroke(fissure, "#ff7a2e", 7, "stroke-opacity=\"0.18\" ") << stroke(fissure, "#3e302b", 4)
          << stroke(fissure, "#ff7a2e", 2) << stroke("M18 22 L16 27 L24 29", "#ffd27a", 1);
    }
    return s.str();
}

// Three nested ellipses, the innermost dark and outlined, form the opening. The steam is drawn
// last so that it passes in front of the rim.
std::string vent() {
    std::ostringstream s;
    s << "<ellipse cx=\"24\" cy=\"34\" rx=\"14\" ry=\"7\" fill=\"#e8cc48\"/>"
      << "<ellipse cx=\"24\" cy=\"34\" rx=\"10\" ry=\"5\" fill=\"#c9a634\"/>"
      << "<ellipse cx=\"24\" cy=\"34\" rx=\"7\" ry=\"3\" fill=\"#2e2522\" stroke=\"" << kInk << "\" stroke-width=\"2\"/>"
      << dot(14, 31, 1, "#fff09a") << dot(34, 37, 1, "#fff09a");
    // Steam rising from it.
    s << "<g fill=\"#ffffff\" fill-opacity=\"0.55\">" << dot(24, 26, 5, "#ffffff") << dot(20, 18, 4, "#ffffff")
      << dot(26, 11, 5, "#ffffff") << dot(31, 19, 3, "#ffffff") << "</g>";
    return s.str();
}

// Three crystals of one design, differing in place, height and width.
std::string sulphurCrystals() {
    std::ostringstream s;
    const char* yellow = "#f2d64b";
    const char* shade = "#c9a634";
    const char* glint = "#fff6b8";
    s << shadow(24, 37, 13, 4);
    // x is the middle, base the lower edge, h the height and w half the width. The call with 24,
    // 36, 19, 5 has its tip at y 17, shoulders at y 22 and sides at x 19 and 29. h must be larger
    // than w, or the shoulders fall below the base.
    auto crystal = [&](int x, int base, int h, int w) {
        s << "<path fill=\"" << yellow << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" d=\"M"
          << x - w << ' ' << base << " L" << x - w << ' ' << base - h + w << " L" << x << ' ' << base - h << " L" << x + w
          << ' ' << base - h + w << " L" << x + w << ' ' << base << " Z\"/>";
        // Covers the right half from the middle line outwards, one unit short of the side and the
        // base so that the ink outline survives.
        s << "<path fill=\"" << shade << "\" d=\"M" << x << ' ' << base - h + 2 << " L" << x + w - 1 << ' ' << base - h + w
          << " V" << base - 1 << " H" << x << " Z\"/>";
        // A glint two units in from the left side; for the tall crystal it runs at x 21 from y 33
        // up to y 23.
        s << stroke("M" + std::to_string(x - w + 2) + " " + std::to_string(base - 3) + " V" +
                        std::to_string(base - h + w + 1),
                    glint, 1);
    };
    crystal(17, 37, 13, 4);
    crystal(31, 38, 10, 4);
    // The tallest goes last, because it overlaps both neighbours by two units and has to stand in
    // front of them.
    crystal(24, 36, 19, 5);
    return s.str();
}

std::string steam() {
    std::ostringstream s;
    // Circles inherit fill-opacity from the group one by one, so the steam looks denser where two
    // puffs overlap. A plain opacity on the group would flatten them into a single even shape.
    s << "<g fill-opacity=\"0.45\">" << dot(16, 32, 6, "#ffffff") << dot(24, 28, 7, "#ffffff") << dot(32, 33, 5, "#ffffff")
      << dot(22, 17, 5, "#ffffff") << dot(29, 12, 4, "#ffffff") << "</g>";
    return s.str();
}

// Follows the sandstone rock's scheme of silhouette, light facet and dark facet, with a glowing
// crack added. The crack's bright spot lies on its corner at 21,27.
std::string lavaRock() {
    std::ostringstream s;
    s << shadow(24, 40, 19, 6)
      << "<path fill=\"#55473f\" stroke=\"" << kInk
      << "\" stroke-width=\"2\" stroke-linejoin=\"round\" d=\"M6 38 L8 24 L16 12 L30 10 L40 19 L43 38 Z\"/>"
      << "<path fill=\"#6e5e55\" d=\"M11 24 L17 15 L28 13 L21 22 Z\"/>"
      << "<path fill=\"#3e332e\" d=\"M30 37 L41 24 L42 37 Z\"/>"
      << stroke("M16 34 L21 27 L28 29 L33 21", "#e0612e", 2) << dot(21, 27, 1, "#ffd27a");
    return s.str();
}

// x and y are the upper left corner and size the side of the finished letter in cell units; size
// must not be 0. The extra text is placed directly before the transform attribute and so must end
// with a space.
std::string letterStrokes(char letter, int x, int y, int size, const char* color, int width, const char* extra) {
    // Drawn in a 10 x 10 box, then placed and scaled.
    const char* d = "";
    switch (letter) {
        case 'H': d = "M1 0 V10 M9 0 V10 M1 5 H9"; break;
        case 'C': d = "M9 2 Q7 0 5 0 Q1 0 1 5 Q1 10 5 10 Q7 10 9 8"; break;
        case 'N': d = "M1 10 V0 L9 10 V0"; break;
        case 'O': d = "M5 0 Q1 0 1 5 Q1 10 5 10 Q9 10 9 5 Q9 0 5 0 Z"; break;
        case 'F': d = "M9 0 H1 V10 M1 5 H7"; break;
        case 'K': d = "M1 0 V10 M9 0 L1 6 M4 4 L9 10"; break;
        case 'S': d = "M9 1 Q7 0 5 0 Q1 0 1 3 Q1 5 5 5 Q9 5 9 8 Q9 10 5 10 Q3 10 1 9"; break;
        // Characters without a shape of their own become a single upright bar, so a caller gets no
        // error for them.
        default: d = "M1 0 V10"; break;
    }
    std::ostringstream s;
    // Scaling the box scales its stroke too, so the width is divided by the same factor. For size
    // 12 and width 2 it is written as 1.67, and the scale of 1.2 brings it back to 2.
    s << "<path fill=\"none\" stroke=\"" << color << "\" stroke-width=\"" << width * 10.0 / size
      << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" " << extra << "transform=\"translate(" << x << ' ' << y
      << ") scale(" << size / 10.0 << ")\" d=\"" << d << "\"/>";
    return s.str();
}

// The tower's floor: cool grey tiles, a grid of joints. An element cell is
// tinted by its block of the table and bears a faint symbol and number.
std::string towerFloor(int variant) {
    std::ostringstream s;
    s << ground("#c3c6d4") << box(1, 1, 46, 2, "#d1d4df") << edgeJoints("#a3a7ba");
    // 0 and 5 are both plain tiles, with their specks in different places so that a wide floor
    // does not repeat visibly.
    if (variant == 0 || variant == 5) {
        if (variant == 0)
            s << dot(16, 30, 1, "#b1b5c6") << dot(33, 14, 1, "#d6d9e3");
        else
            s << dot(34, 35, 1, "#b1b5c6") << dot(12, 13, 1, "#d6d9e3");
        return s.str();
    }
    // The look of one element cell: a tint for its area, a darker colour for its marks, and its
    // letter.
    struct Cell {
        const char* tint;
        const char* ink;
        char letter;
    };
    const Cell cells[] = {{"#eab8bd", "#a87a82", 'H'}, {"#b9cdea", "#7d8fae", 'N'},
                          {"#ecdfa8", "#a99d6a", 'C'}, {"#c2e0c0", "#80a07e", 'O'}};
    // Variants 1 to 4 give H, N, C and O, and higher ones wrap round, so 6 is N again. A negative
    // variant would index before the array.
    const Cell& c = cells[(variant - 1) % 4];
    // At 0.3 opacity the tint lets the grey tile show through, and it stops 6 units from the
    // edges, clear of the joints. The two small bars stand in for lettering too fine to draw.
    s << "<rect x=\"6\" y=\"6\" width=\"36\" height=\"36\" rx=\"2\" fill=\"" << c.tint << "\" fill-opacity=\"0.3\"/>"
      << "<rect x=\"6\" y=\"6\" width=\"36\" height=\"36\" rx=\"2\" fill=\"none\" stroke=\"" << c.ink
      << "\" stroke-opacity=\"0.25\" stroke-width=\"1\"/>"
      << letterStrokes(c.letter, 18, 17, 12, c.ink, 2, "stroke-opacity=\"0.4\" ")
      << box(10, 10, 5, 2, c.ink, "fill-opacity=\"0.4\"") << box(18, 35, 12, 2, c.ink, "fill-opacity=\"0.3\"");
    return s.str();
}

// Builds on 24 by 12 bricks; variant 0 is the bare bond.
std::string towerBrick(int variant) {
    std::ostringstream s;
    s << bond(24, 12, "#5b5f7d", "#43465e", "#6c7193");
    // The patches are 8 high inside courses of 12. The one starting at y 13 ends at 21, so the
    // mortar line from 22 to 24 stays visible.
    if (variant == 1) s << box(1, 13, 22, 8, "#51557a") << box(25, 37, 22, 8, "#666b8c");
    if (variant == 2) s << box(13, 25, 22, 8, "#50536f") << dot(30, 6, 1, "#7a80a3");
    return s.str();
}

// Layers run from the glow on the floor up through shadow, legs and bowl to the flame.
std::string brazier() {
    std::ostringstream s;
    const char* bronze = "#b07a3a";
    const char* bronzeDark = "#7d5226";
    // Warm light on the floor round it.
    s << "<ellipse cx=\"24\" cy=\"38\" rx=\"18\" ry=\"7\" fill=\"#ffb347\" fill-opacity=\"0.22\"/>" << shadow(24, 41, 10, 3);
    // Ink 4 wide under metal 2 wide gives the legs an outline of one unit. They reach up to y 28,
    // and the bowl drawn next hides their upper ends.
    s << stroke("M18 40 L21 28 M30 40 L27 28 M24 41 V29", kInk, 4) << stroke("M18 40 L21 28 M30 40 L27 28 M24 41 V29", bronzeDark, 2);
    s << "<path fill=\"" << bronze << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      << "d=\"M13 22 H35 Q34 30 24 30 Q14 30 13 22 Z\"/>" << stroke("M16 24 H31", "#d9a45e", 1);
    // The flame.
    s << "<path fill=\"#ff7a2e\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      << "d=\"M16 22 Q15 15 20 11 Q20 15 23 14 Q22 8 27 4 Q28 11 31 13 Q34 16 32 22 Z\"/>"
      << "<path fill=\"#ffd166\" d=\"M20 22 Q19 17 22 15 Q23 18 25 17 Q25 13 27 11 Q29 16 29 22 Z\"/>";
    return s.str();
}

// The ruins' paving: worn sandy stone, a joint round every flagstone.
std::string ruinFlagstone(int variant) {
    // One colour serves the border joints and the extra joints that split the slab in variants 1
    // and 2, so all of them read as the same gaps.
    const char* joint = "#9c937f";
    std::ostringstream s;
    s << ground("#c0b9a6") << box(1, 1, 46, 2, "#cec8b7") << edgeJoints(joint);
    switch (variant) {
        case 1: s << box(25, 1, 2, 46, joint) << box(27, 1, 20, 2, "#cec8b7") << dot(12, 34, 1, "#aea591"); break;
        // Splits the slab into an upper and a lower one. The lower gets its own light strip just
        // under the new joint, matching the strip at the top of the cell.
        case 2:
            s << box(1, 19, 46, 2, joint) << box(1, 21, 46, 2, "#cec8b7")
              << stroke("M30 23 L27 30 L32 35 L30 41", "#9f9682", 1);
            break;
        // The thin branch starts at 16,19, which is a corner of the main crack, so the two lines
        // join.
        case 3: s << stroke("M9 12 L16 19 L14 26 L22 31", "#978e7a", 2) << stroke("M16 19 L23 17", "#978e7a", 1); break;
        // Moss dots are drawn over the crack so that they seem to grow out of it.
        case 4:
            s << stroke("M12 30 L18 26 L26 29", "#9f9682", 1) << dot(17, 27, 3, "#8fae5f") << dot(21, 28, 2, "#7a9a50")
              << dot(14, 29, 2, "#a3c070") << dot(33, 15, 1, "#8fae5f");
            break;
        // Drifted sand fills the lower right corner but stops at 47, which leaves the outer joint
        // uncovered.
        case 5:
            s << "<path fill=\"#ad9c7c\" d=\"M30 47 L47 47 L47 34 Q40 36 37 41 Q33 42 30 47 Z\"/>"
              << dot(14, 14, 1, "#aea591");
            break;
        default: s << dot(15, 31, 1, "#aea591") << dot(33, 15, 1, "#d2ccbc") << dot(36, 36, 1, "#aea591"); break;
    }
    return s.str();
}

// Takes the plain flagstone as its base and sinks a half transparent panel into it, so the stone's
// specks still show faintly. The letter goes through letterStrokes, which gives a plain bar for
// characters it does not know.
std::string ruinGlyph(char letter) {
    std::ostringstream s;
    s << ruinFlagstone(0) << "<rect x=\"9\" y=\"9\" width=\"30\" height=\"30\" rx=\"3\" fill=\"#b2aa96\" fill-opacity=\"0.5\"/>"
      << "<rect x=\"9\" y=\"9\" width=\"30\" height=\"30\" rx=\"3\" fill=\"none\" stroke=\"#9d8c6d\" stroke-opacity=\"0.6\" "
         "stroke-width=\"1\"/>"
      << letterStrokes(letter, 18, 17, 12, "#877e6b", 2, "stroke-opacity=\"0.6\" ") << dot(13, 13, 1, "#877e6b")
      << stroke("M30 34 L35 29", "#9f9682", 1);
    return s.str();
}

// Courses are 16 high here, which makes three of them to a cell. Variant 1 adds a crack with moss
// and 2 a worn patch; other values leave the bond bare.
std::string ruinWall(int variant) {
    std::ostringstream s;
    s << bond(24, 16, "#81796c", "#5f584d", "#978f81");
    if (variant == 1)
        s << stroke("M30 18 L34 24 L31 29", "#57514a", 1) << dot(8, 2, 3, "#7a9a50") << dot(13, 2, 2, "#8fae5f")
          << dot(38, 34, 2, "#7a9a50");
    if (variant == 2) s << "<path fill=\"#6f6455\" d=\"M1 30 L10 30 L14 36 L8 43 L1 46 Z\"/>" << dot(36, 8, 1, "#a39b8d");
    return s.str();
}

// Two outlined stones with two pebbles behind them, over one shared shadow that ties the heap
// together.
std::string rubble() {
    std::ostringstream s;
    const char* stone = "#b4a382";
    const char* dark = "#8e7d5f";
    const char* lit = "#d6c8aa";
    s << shadow(24, 36, 14, 4);
    s << "<path fill=\"" << stone << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      << "d=\"M12 36 L13 29 L20 27 L23 33 L20 37 Z\"/>"
      << "<path fill=\"" << stone << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      << "d=\"M25 37 L26 31 L32 28 L37 31 L36 37 Z\"/>";
    // The light lines run just inside the upper left edges of the stones, in keeping with the
    // glints on the pebbles.
    s << stroke("M14 30 L19 28", lit, 1) << stroke("M27 32 L31 30", lit, 1) << pebble(21, 24, 2, 2, stone, dark, lit)
      << pebble(38, 24, 2, 1, stone, dark, lit);
    return s.str();
}

// Drawn from the ground up, with the shaft overlapping the top of the plinth so that no gap shows
// between them.
std::string brokenColumn() {
    std::ostringstream s;
    const char* stone = "#d9d1bf";
    const char* shade = "#b1a892";
    const char* lit = "#efe9dc";
    s << shadow(24, 42, 20, 5);
    // A square plinth, the stump of a fluted shaft on it, its top snapped off.
    s << "<rect x=\"4\" y=\"33\" width=\"40\" height=\"10\" rx=\"1\" fill=\"" << shade << "\" stroke=\"" << kInk
      << "\" stroke-width=\"2\"/>" << box(6, 34, 36, 3, stone);
    s << "<path fill=\"" << stone << "\" stroke=\"" << kInk << "\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      << "d=\"M9 35 V9 L14 5 L19 10 L25 3 L31 9 L35 6 L39 10 V35 Z\"/>";
    // This light area follows the jagged top edge two units lower, so it reads as the broken
    // surface while the ink line above it stays whole.
    s << "<path fill=\"" << lit << "\" d=\"M11 11 L14 7 L19 12 L25 5 L30 11 L25 13 L19 14 Z\"/>";
    // The three grooves are 7 units apart. The shade strip ends at x 38 and y 34, one unit inside
    // the shaft's right and lower edges.
    s << stroke("M17 16 V33 M24 16 V33 M31 16 V33", shade, 2) << stroke("M12 14 V33", lit, 2) << box(34, 13, 4, 21, shade)
      << dot(40, 37, 2, "#7a9a50") << dot(36, 39, 1, "#8fae5f") << dot(8, 38, 2, "#8fae5f");
    return s.str();
}

// A lighter top face and a darker right side turn the flat silhouette into a block; the crack and
// the moss are laid over them.
std::string fallenBlock() {
    std::ostringstream s;
    s << shadow(24, 40, 19, 5)
      << "<path fill=\"#a89a7e\" stroke=\"" << kInk
      << "\" stroke-width=\"2\" stroke-linejoin=\"round\" d=\"M6 38 L8 22 L14 16 L40 16 L42 22 L42 38 Z\"/>"
      << "<path fill=\"#c9bc9f\" d=\"M9 22 L14 18 L39 18 L40 22 Z\"/>" << box(34, 23, 7, 14, "#8e8066")
      << stroke("M18 24 L21 30 L19 35", "#7d705a", 1) << dot(12, 20, 2, "#8fae5f") << dot(16, 19, 1, "#7a9a50");
    return s.str();
}

// Has no ground of its own, and its parts are mostly translucent, so the floor it is laid on shows
// through. The letter is 12 wide and starts at 18,18, which centres it on the rings at 24,24.
std::string inlay(char letter) {
    std::ostringstream s;
    s << "<circle cx=\"24\" cy=\"24\" r=\"15\" fill=\"#9c8a62\" fill-opacity=\"0.55\"/>"
      << "<circle cx=\"24\" cy=\"24\" r=\"15\" fill=\"none\" stroke=\"#7e9a7a\" stroke-opacity=\"0.7\" stroke-width=\"2\"/>"
      << "<circle cx=\"24\" cy=\"24\" r=\"11\" fill=\"none\" stroke=\"#b9a77e\" stroke-opacity=\"0.6\" stroke-width=\"1\"/>"
      << letterStrokes(letter, 18, 18, 12, "#6f6247", 2, "stroke-opacity=\"0.65\" ") << dot(17, 14, 1, "#d9cba5");
    return s.str();
}

}  // namespace art
