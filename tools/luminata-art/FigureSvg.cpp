/*
 * Turns a structure into a complete SVG picture of outlined sticks and shaded spheres, with a face
 * on one atom. It picks the face atom, lays the atoms out in structure units, finds a scale that
 * fits the canvas, and then converts positions and radii to pixels in place. Painting goes from
 * back to front: bonds, the other spheres, the face sphere and the face itself. The steps share
 * one list of placed atoms that runs parallel to the structure's atoms, so an index means the same
 * atom in both.
 */
#include "FigureSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "ElementStyle.h"

namespace {
constexpr const char* ink = "#22222e";
constexpr const char* stickColour = "#c5cad4";
// The face atom is drawn a little larger so it reads as the head, and at least
// this share of the picture so the face stays readable on big molecules.
constexpr double faceBoost = 1.15;
// As a radius: 0.12 of a 256-pixel picture is about 31 pixels.
constexpr double minFaceShare = 0.12;
// Limits growth to three times the element's plain radius, before faceBoost.
constexpr double maxFaceBoost = 3.0;
// The radius the face may reach even when a neighbour is close: about 20 pixels of 256.
constexpr double minFaceFloor = 0.08;

std::string hex(std::uint32_t rgb) {
    char b[8];
    std::snprintf(b, sizeof b, "#%06X", rgb & 0xFFFFFFu);
    return b;
}

std::string fmt(const char* pattern, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

std::string gradientId(const std::string& element) { return "g" + element; }

struct Placed {
    double x, y, r;  // pixels, y down
};
}  // namespace

FigureCanvas canvasFor(FigureKind kind) {
    // The last value turns on zooming for icons; the 0 below turns it off, as no radius is under
    // 0.
    if (kind == FigureKind::Icon) return {64, 2.0, 3.0, 26.0, 15.0};
    return {256, 3.0, 12.0, 100.0, 0.0};
}

// Needs at least one atom, since the centre is an average over the atom count. readStructure
// rejects empty lists.
size_t faceAtom(const Structure& s) {
    double cx = 0, cy = 0;
    for (const auto& a : s.atoms) {
        cx += a.x;
        cy += a.y;
    }
    cx /= static_cast<double>(s.atoms.size());
    cy /= static_cast<double>(s.atoms.size());
    std::vector<int> degree(s.atoms.size(), 0);
    // Counts bonds, not bond orders, so a double bond adds one to each end.
    for (const auto& b : s.bonds) {
        ++degree[static_cast<size_t>(b.a)];
        ++degree[static_cast<size_t>(b.b)];
    }
    size_t best = 0;
    double bestScore = -1e9;
    for (size_t i = 0; i < s.atoms.size(); ++i) {
        const auto& a = s.atoms[i];
        // Hubs with many bonds read as the body; ends and hydrogens do not.
        const double score = elementStyle(a.element).radius + 0.08 * std::min(degree[i], 4) -
                             0.35 * std::hypot(a.x - cx, a.y - cy);
        // The tolerance treats scores that differ by rounding alone as ties. In a symmetric pair
        // of equal atoms, index 1 wins.
        if (score >= bestScore - 1e-9) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

std::string figureSvg(const Structure& s, Expression expression, FigureKind kind) {
    const FigureCanvas c = canvasFor(kind);
    const int flip = kind == FigureKind::Mirrored ? -1 : 1;
    // Chosen before mirroring, so a species' three pictures put the face on the same atom.
    const size_t face = faceAtom(s);

    // Structure units, y turned down, mirrored when asked.
    std::vector<Placed> at;
    for (size_t i = 0; i < s.atoms.size(); ++i) {
        const double r = elementStyle(s.atoms[i].element).radius * (i == face ? faceBoost : 1.0);
        at.push_back({flip * s.atoms[i].x, -s.atoms[i].y, r});
    }
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& p : at) {
        minX = std::min(minX, p.x - p.r);
        maxX = std::max(maxX, p.x + p.r);
        minY = std::min(minY, p.y - p.r);
        maxY = std::max(maxY, p.y + p.r);
    }
    const double room = c.size - 2 * c.margin;
    // The tighter axis sets the scale, up to maxScale. A lone carbon, 0.966 wide with the boost,
    // could fill 232 pixels at scale 240 but is held to 100.
    double scale = std::min({room / (maxX - minX), room / (maxY - minY), c.maxScale});
    double centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
    if (scale * at[face].r < c.minFaceRadius) {
        // Too small to read in a cell: show the face atom and what surrounds it.
        scale = std::min(c.minFaceRadius / at[face].r, room / (2 * at[face].r));
        centreX = at[face].x;
        centreY = at[face].y;
    }
    // Grow a small face atom, but not over its neighbours' centres, unless the
    // face would otherwise fall below a readable floor.
    double nearest = 1e9;
    for (size_t i = 0; i < at.size(); ++i)
        if (i != face) nearest = std::min(nearest, std::hypot(at[i].x - at[face].x, at[i].y - at[face].y));
    // Pixel targets are divided by the scale because radii are still in structure units. At scale
    // 20 a carbon face wants 1.26; with a neighbour 1.2 away, 0.96 is allowed, but the floor
    // raises that to 1.024, about 20 pixels.
    const double wantedR = std::min(minFaceShare * c.size / scale, at[face].r / faceBoost * maxFaceBoost);
    const double roomR = std::max(nearest * 0.8, minFaceFloor * c.size / scale);
    // The outer max means this step can enlarge the face but not shrink it.
    at[face].r = std::max(at[face].r, std::min(wantedR, roomR));
    // From here on the list holds pixels, so anything that compares structure units has to come
    // before.
    for (auto& p : at) {
        p.x = c.size / 2.0 + (p.x - centreX) * scale;
        p.y = c.size / 2.0 + (p.y - centreY) * scale;
        p.r *= scale;
    }

    std::string out = fmt("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
                          c.size, c.size, c.size, c.size);
    out += "<defs>\n";
    // One gradient per element, however many atoms use it; the map also gives a fixed output
    // order.
    std::map<std::string, std::uint32_t> used;
    for (const auto& a : s.atoms) used.emplace(a.element, elementStyle(a.element).rgb);
    for (const auto& [element, rgb] : used) {
        out += fmt("<radialGradient id=\"%s\" cx=\"38%%\" cy=\"32%%\" r=\"75%%\">", gradientId(element).c_str());
        out += fmt("<stop offset=\"0\" stop-color=\"%s\"/>", hex(mixRgb(rgb, 0xFFFFFF, 0.65)).c_str());
        out += fmt("<stop offset=\"0.3\" stop-color=\"%s\"/>", hex(mixRgb(rgb, 0xFFFFFF, 0.15)).c_str());
        out += fmt("<stop offset=\"0.75\" stop-color=\"%s\"/>", hex(rgb).c_str());
        out += fmt("<stop offset=\"1\" stop-color=\"%s\"/>", hex(mixRgb(rgb, 0x101018, 0.35)).c_str());
        out += "</radialGradient>\n";
    }
    out += "</defs>\n";

    const double stickWidth = std::clamp(0.13 * scale, 2.5, 11.0);
    for (const auto& b : s.bonds) {
        const Placed &p = at[static_cast<size_t>(b.a)], &q = at[static_cast<size_t>(b.b)];
        const double len = std::hypot(q.x - p.x, q.y - p.y);
        // Two atoms on the same spot have no direction, and the division below would be by zero.
        if (len < 1e-6) continue;
        const double nx = -(q.y - p.y) / len, ny = (q.x - p.x) / len;
        const double gap = stickWidth * 0.85;
        std::vector<double> offsets;
        // Spreads the lines evenly about the axis: order 2 gives -gap and +gap, order 3 gives -2
        // gap, 0 and +2 gap.
        for (int k = 0; k < b.order; ++k) offsets.push_back((k - (b.order - 1) / 2.0) * 2 * gap);
        // All dark outlines of a bond go down before its light fills; on thin sticks an outline
        // would otherwise cover the line beside it.
        for (int pass = 0; pass < 2; ++pass) {
            for (double o : offsets) {
                out += fmt("<path d=\"M%.1f %.1fL%.1f %.1f\" stroke=\"%s\" stroke-width=\"%.1f\" stroke-linecap=\"round\"/>\n",
                           p.x + nx * o, p.y + ny * o, q.x + nx * o, q.y + ny * o, pass == 0 ? ink : stickColour,
                           pass == 0 ? stickWidth + 2 * c.stroke : stickWidth);
            }
        }
    }

    auto sphere = [&](size_t i) {
        const Placed& p = at[i];
        out += fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"url(#%s)\" stroke=\"%s\" stroke-width=\"%.1f\"/>\n", p.x,
                   p.y, p.r, gradientId(s.atoms[i].element).c_str(), ink, c.stroke);
        out += fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"#ffffff\" fill-opacity=\"0.55\" "
                   "transform=\"rotate(-35 %.1f %.1f)\"/>\n",
                   p.x - p.r * 0.38, p.y - p.r * 0.45, p.r * 0.26, p.r * 0.15, p.x - p.r * 0.38, p.y - p.r * 0.45);
    };
    for (size_t i = 0; i < at.size(); ++i)
        if (i != face) sphere(i);
    // Drawn last so that no other sphere covers the face.
    sphere(face);
    const bool dark = luminance(elementStyle(s.atoms[face].element).rgb) < 0.42;
    // flip doubles as the look direction: right in the plain figure and icon, left in the mirrored
    // one.
    out += faceSvg(expression, at[face].x, at[face].y + at[face].r * 0.05, at[face].r, flip, dark, c.stroke);
    out += "\n</svg>\n";
    return out;
}
