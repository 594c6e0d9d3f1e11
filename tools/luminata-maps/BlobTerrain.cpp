/*
 * Draws the cells of an auto-tiled terrain as SVG text and writes the neighbour rule that selects
 * each one. allBlobShapes lists the shapes, ruleCells turns a shape into its 3 x 3 rule, and
 * blobPicture paints it from a BlobLook using region for outlines and quarter for cut-in corners.
 * All of them share one numbering: sides clockwise from up, corners clockwise from up-left. Later
 * SVG elements cover earlier ones, so the order of painting is part of the result.
 */
#include "BlobTerrain.h"

#include <sstream>

namespace {

// Sides beside each corner (up-left, up-right, down-right, down-left).
constexpr int kCornerSides[4][2] = {{0, 3}, {0, 1}, {1, 2}, {2, 3}};

// Only a corner with both sides closed can be cut in. With either side open the border already
// runs there, and the diagonal neighbour makes no difference.
bool eligible(const BlobShape& s, int corner) {
    return !s.open[kCornerSides[corner][0]] && !s.open[kCornerSides[corner][1]];
}

// With just one side open the corner stays square, so the border runs straight on into the next
// cell.
bool rounded(const BlobShape& s, int corner) {
    return s.open[kCornerSides[corner][0]] && s.open[kCornerSides[corner][1]];
}

// The patch's outline inset by `d` on the open sides, corners between two open
// sides rounded about a common centre so the bands stay concentric.
std::string region(const BlobShape& s, int d, int cell, int centre) {
    const int x0 = s.open[3] ? d : 0, x1 = s.open[1] ? cell - d : cell;
    const int y0 = s.open[0] ? d : 0, y1 = s.open[2] ? cell - d : cell;
    // With a centre of 20, an inset of 6 gives radius 14 and an inset of 9 gives 11, both about
    // the point 20,20. The margin and bands together must stay below the centre, or no radius is
    // left.
    const int r = centre - d;
    std::ostringstream p;
    auto arc = [&](int x, int y) { p << " A" << r << ' ' << r << " 0 0 1 " << x << ' ' << y; };
    // The outline runs clockwise. A rounded first corner starts below the corner on the left side,
    // so that the closing Z comes up that side to meet it.
    if (rounded(s, 0)) {
        p << "M" << x0 << ' ' << y0 + r;
        arc(x0 + r, y0);
    } else {
        p << "M" << x0 << ' ' << y0;
    }
    if (rounded(s, 1)) {
        p << " L" << x1 - r << ' ' << y0;
        arc(x1, y0 + r);
    } else {
        p << " L" << x1 << ' ' << y0;
    }
    if (rounded(s, 2)) {
        p << " L" << x1 << ' ' << y1 - r;
        arc(x1 - r, y1);
    } else {
        p << " L" << x1 << ' ' << y1;
    }
    if (rounded(s, 3)) {
        p << " L" << x0 + r << ' ' << y1;
        arc(x0, y1 - r);
    } else {
        p << " L" << x0 << ' ' << y1;
    }
    p << " Z";
    return p.str();
}

// A quarter disc of radius `r` in the cell at one corner (never past the cell,
// so atlas neighbours stay clean).
std::string quarter(int corner, int r, int cell, const std::string& color) {
    const int px = (corner == 1 || corner == 2) ? cell : 0;
    const int py = (corner == 2 || corner == 3) ? cell : 0;
    // The signs point from the corner into the cell. For the down-right corner of a 48 cell with
    // radius 6, the path starts at 48,48, goes to 42,48 and arcs to 48,42.
    const int sx = px == 0 ? 1 : -1, sy = py == 0 ? 1 : -1;
    // Sweep so the arc bulges into the cell.
    const int sweep = (sx * sy > 0) ? 1 : 0;
    std::ostringstream p;
    p << "<path fill=\"" << color << "\" d=\"M" << px << ' ' << py << " L" << px + sx * r << ' ' << py << " A" << r
      << ' ' << r << " 0 0 " << sweep << ' ' << px << ' ' << py + sy * r << " Z\"/>";
    return p.str();
}

}  // namespace

bool BlobShape::whole() const {
    for (int i = 0; i < 4; ++i)
        if (open[i] || notch[i]) return false;
    return true;
}

std::string BlobShape::ruleCells() const {
    auto side = [&](int i) { return open[i] ? '2' : '1'; };
    auto corner = [&](int c) { return !eligible(*this, c) ? '.' : notch[c] ? '2' : '1'; };
    std::string r;
    // Corner 3 is written before corner 2 below, because the bottom row reads left to right while
    // corners count clockwise. With only the up side open the result is ".2./1x1/111".
    r += corner(0);
    r += side(0);
    r += corner(1);
    r += '/';
    r += side(3);
    r += 'x';
    r += side(1);
    r += '/';
    r += corner(3);
    r += side(2);
    r += corner(2);
    return r;
}

std::vector<BlobShape> allBlobShapes() {
    std::vector<BlobShape> out;
    // Bit i of the mask opens side i. No open side gives 16 shapes, one gives 4 x 4, two adjacent
    // 4 x 2, two opposite 2, three 4 and four 1: 47 in all.
    for (int mask = 0; mask < 16; ++mask) {
        BlobShape base;
        for (int i = 0; i < 4; ++i) base.open[i] = (mask >> i) & 1;
        std::vector<int> corners;
        for (int c = 0; c < 4; ++c)
            if (eligible(base, c)) corners.push_back(c);
        // Subset 0 comes first, so the whole cell heads the list. Only eligible corners vary,
        // which keeps shapes with the same rule from appearing twice.
        for (int subset = 0; subset < (1 << corners.size()); ++subset) {
            BlobShape s = base;
            for (size_t k = 0; k < corners.size(); ++k) s.notch[corners[k]] = (subset >> k) & 1;
            out.push_back(s);
        }
    }
    return out;
}

std::string blobPicture(const BlobLook& look, const BlobShape& shape, int cell) {
    std::ostringstream svg;
    bool anyOpen = false;
    for (bool o : shape.open) anyOpen = anyOpen || o;
    // Without an open side the fill covers the whole cell, so a background would not be seen.
    if (anyOpen) svg << look.background;
    int d = look.margin;
    if (anyOpen) {
        // Each band is painted as a full area and the next, smaller one laid over it, which leaves
        // a ring of the band's width. The fill goes last, inset by the margin and all the bands.
        for (const auto& band : look.bands) {
            svg << "<path fill=\"" << band.color << "\" d=\"" << region(shape, d, cell, look.cornerCentre) << "\"/>";
            d += band.width;
        }
        svg << "<path fill=\"" << look.fill << "\" d=\"" << region(shape, d, cell, look.cornerCentre) << "\"/>";
    } else {
        svg << "<rect width=\"" << cell << "\" height=\"" << cell << "\" fill=\"" << look.fill << "\"/>";
    }
    if (look.pattern.empty()) {
        svg << look.decoration;
    } else {
        svg << look.pattern;
        // The even-odd rule leaves a hole where the outline lies inside the cell's square, so only
        // the margin is repainted. The ring between two outlines works the same way for each band,
        // and the pattern survives inside the fill.
        if (anyOpen) {
            // Trimmed: the ground and the bands drawn again over what ran past the fill.
            svg << "<path fill=\"" << look.backgroundColor << "\" fill-rule=\"evenodd\" d=\"M0 0 H" << cell << " V"
                << cell << " H0 Z " << region(shape, look.margin, cell, look.cornerCentre) << "\"/>";
            int inset = look.margin;
            for (const auto& band : look.bands) {
                svg << "<path fill=\"" << band.color << "\" fill-rule=\"evenodd\" d=\""
                    << region(shape, inset, cell, look.cornerCentre) << ' '
                    << region(shape, inset + band.width, cell, look.cornerCentre) << "\"/>";
                inset += band.width;
            }
        }
    }
    // Cut-in corners continue the neighbours' bands: the innermost band widest.
    for (int c = 0; c < 4; ++c) {
        if (!shape.notch[c]) continue;
        // Discs go from large to small, each covering the middle of the last. With margin 6 and
        // bands of 2 and 3 the radii are 11, 8 and 6, matching the distances at which the
        // neighbours' straight bands meet this cell. They come after the pattern so that it cannot
        // show through.
        int outer = look.margin;
        for (const auto& band : look.bands) outer += band.width;
        for (auto it = look.bands.rbegin(); it != look.bands.rend(); ++it) {
            svg << quarter(c, outer, cell, it->color);
            outer -= it->width;
        }
        svg << quarter(c, look.margin, cell, look.backgroundColor);
    }
    return svg.str();
}
