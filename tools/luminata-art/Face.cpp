/*
 * Picks a facial expression from a species' trait and skill numbers and draws it as a group of SVG
 * elements. The choice is an ordered list of tests in which the first match wins. The drawing
 * derives its positions from the sphere's centre and radius, so one set of proportions serves big
 * figures and small icons. Small helpers each return one or two elements as text, and the order in
 * which they are appended decides what covers what.
 */
#include "Face.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {
// True when the two lists share at least one number; an empty list matches nothing.
bool hasAny(const std::vector<int>& list, std::initializer_list<int> wanted) {
    return std::any_of(list.begin(), list.end(), [&](int v) { return std::find(wanted.begin(), wanted.end(), v) != wanted.end(); });
}

// The values go through C varargs, so text must be passed as const char*, not std::string. Output
// beyond 511 characters is cut off.
std::string fmt(const char* pattern, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

constexpr const char* ink = "#22222e";

std::string eyeWhite(double x, double y, double rx, double ry, double stroke) {
    return fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"#ffffff\" stroke=\"%s\" stroke-width=\"%.1f\"/>",
               x, y, rx, ry, ink, stroke * 0.7);
}

// The white glint sits up and to the left whichever way the eyes look, in line with the light on
// the sphere.
std::string pupil(double x, double y, double r) {
    return fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\"/>", x, y, r, ink) +
           fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#ffffff\"/>", x - r * 0.35, y - r * 0.4, r * 0.33);
}

std::string line(double x1, double y1, double x2, double y2, const char* colour, double width) {
    return fmt("<path d=\"M%.1f %.1fL%.1f %.1f\" fill=\"none\" stroke=\"%s\" stroke-width=\"%.1f\" stroke-linecap=\"round\"/>",
               x1, y1, x2, y2, colour, width);
}

std::string curve(double x1, double y1, double qx, double qy, double x2, double y2, const char* colour, double width,
                  const char* fill = "none") {
    return fmt("<path d=\"M%.1f %.1fQ%.1f %.1f %.1f %.1f\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\" "
               "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
               x1, y1, qx, qy, x2, y2, fill, colour, width);
}
}  // namespace

// The order settles species that match several tests: traits 18 and 12 together give Nervous, not
// Proud. Empty lists fall through to Happy.
Expression expressionFor(const std::vector<int>& traits, const std::vector<int>& skills) {
    if (hasAny(traits, {18, 42})) return Expression::Nervous;
    if (hasAny(traits, {3, 15, 1})) return Expression::Fierce;
    if (hasAny(traits, {12})) return Expression::Proud;
    if (hasAny(traits, {22, 23})) return Expression::Tough;
    if (hasAny(traits, {30, 9}) || hasAny(skills, {95})) return Expression::Calm;
    if (hasAny(skills, {3, 4, 5, 6, 7, 8, 82, 83, 84})) return Expression::Cheerful;
    return Expression::Happy;
}

std::string faceSvg(Expression e, double cx, double cy, double r, int look, bool dark, double stroke) {
    // On a dark sphere the mouth switches to light ink, while brows and closed lids keep the dark
    // one.
    const char* mouthInk = dark ? "#f4f4f8" : ink;
    const double ex = r * 0.36, ey = cy - r * 0.12;
    const double eyeRx = r * 0.17, eyeRy = r * 0.22;
    const double lx = cx - ex, rx = cx + ex;
    // The pupils move sideways by about 6% of the sphere's radius, which keeps them inside the
    // whites.
    const double shift = look * eyeRx * 0.35;
    // Facial lines scale with the sphere but don't get thinner than the outline: r = 100 with
    // stroke 3 gives 7, r = 15 with stroke 2 stays at 2.
    const double w = std::max(stroke, r * 0.07);
    const double my = cy + r * 0.36, mw = r * 0.28;
    std::string s = "<g>";
    // Each white is appended before its pupil, because later SVG elements cover earlier ones.
    auto openEyes = [&](double pupilScale, double pupilDy) {
        for (double x : {lx, rx}) {
            s += eyeWhite(x, ey, eyeRx, eyeRy, stroke);
            s += pupil(x + shift, ey + pupilDy, eyeRx * pupilScale);
        }
    };
    // There is no default case, so a new Expression needs its own branch here or the face gets
    // nothing but cheeks.
    switch (e) {
    case Expression::Cheerful:
        openEyes(0.62, eyeRy * 0.1);
        // The closing Z joins the mouth corners with a straight edge, making a filled open mouth.
        // The curve reaches only halfway to its control point, so the lowest point is 0.13 r below
        // my.
        s += fmt("<path d=\"M%.1f %.1fQ%.1f %.1f %.1f %.1fZ\" fill=\"#b8324a\" stroke=\"%s\" stroke-width=\"%.1f\" "
                 "stroke-linejoin=\"round\"/>",
                 cx - mw, my - r * 0.06, cx, my + r * 0.32, cx + mw, my - r * 0.06, mouthInk, w * 0.8);
        break;
    case Expression::Calm:
        // y grows downwards, so a control point below the ends makes the lids sag, as in closed,
        // resting eyes. The look direction has no effect on this face.
        for (double x : {lx, rx}) s += curve(x - eyeRx, ey + eyeRy * 0.1, x, ey + eyeRy * 0.7, x + eyeRx, ey + eyeRy * 0.1, ink, w);
        s += curve(cx - mw * 0.6, my, cx, my + r * 0.1, cx + mw * 0.6, my, mouthInk, w);
        break;
    case Expression::Tough:
        openEyes(0.6, 0.0);
        for (double x : {lx, rx}) s += line(x - eyeRx * 1.2, ey - eyeRy * 1.35, x + eyeRx * 1.2, ey - eyeRy * 1.35, ink, w * 1.4);
        s += line(cx - mw * 0.7, my + r * 0.04, cx + mw * 0.7, my + r * 0.04, mouthInk, w);
        break;
    case Expression::Fierce: {
        openEyes(0.6, eyeRy * 0.15);
        // The inner brow ends drop to 0.9 eyeRy above the eye centre, just inside the white's top
        // edge, so the brows must come after the eyes.
        const double by = ey - eyeRy * 1.25;
        s += line(lx - eyeRx * 1.2, by - eyeRy * 0.45, lx + eyeRx * 1.1, by + eyeRy * 0.35, ink, w * 1.4);
        s += line(rx + eyeRx * 1.2, by - eyeRy * 0.45, rx - eyeRx * 1.1, by + eyeRy * 0.35, ink, w * 1.4);
        s += fmt("<path d=\"M%.1f %.1fL%.1f %.1fL%.1f %.1fL%.1f %.1fZ\" fill=\"#ffffff\" stroke=\"%s\" stroke-width=\"%.1f\" "
                 "stroke-linejoin=\"round\"/>",
                 cx - mw, my - r * 0.03, cx + mw, my - r * 0.03, cx + mw * 0.7, my + r * 0.17, cx - mw * 0.7, my + r * 0.17,
                 mouthInk, w * 0.8);
        // The line between the teeth stays dark even on a dark sphere, because it lies on white.
        s += line(cx, my - r * 0.03, cx, my + r * 0.17, ink, w * 0.6);
        break;
    }
    case Expression::Nervous:
        for (double x : {lx, rx}) {
            // Larger whites around much smaller pupils give the startled stare; the sideways shift
            // is halved to suit.
            s += eyeWhite(x, ey, eyeRx * 1.1, eyeRy * 1.1, stroke);
            s += pupil(x + shift * 0.5, ey, eyeRx * 0.35);
        }
        // The first control point lies 0.13 r above the mouth line and the second 0.13 r below it,
        // which gives an even wave.
        s += fmt("<path d=\"M%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1f\" fill=\"none\" stroke=\"%s\" "
                 "stroke-width=\"%.1f\" stroke-linecap=\"round\"/>",
                 cx - mw, my + r * 0.05, cx - mw * 0.5, my - r * 0.08, cx, my + r * 0.05, cx + mw * 0.5, my + r * 0.18,
                 cx + mw, my + r * 0.05, mouthInk, w);
        s += fmt("<path d=\"M%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1fZ\" fill=\"#a5d8ff\" stroke=\"%s\" "
                 "stroke-width=\"%.1f\"/>",
                 cx + r * 0.66, cy - r * 0.46, cx + r * 0.56, cy - r * 0.2, cx + r * 0.66, cy - r * 0.16, cx + r * 0.76,
                 cy - r * 0.2, cx + r * 0.66, cy - r * 0.46, ink, stroke * 0.6);
        break;
    case Expression::Proud:
        // Here the control point lies above the ends, so the closed lids arch upwards. The look
        // direction only pulls the middle of the smile sideways.
        for (double x : {lx, rx}) s += curve(x - eyeRx, ey + eyeRy * 0.3, x, ey - eyeRy * 0.7, x + eyeRx, ey + eyeRy * 0.3, ink, w);
        s += curve(cx - mw * 0.8, my - r * 0.02, cx + look * mw * 0.2, my + r * 0.2, cx + mw * 0.8, my - r * 0.06, mouthInk, w);
        break;
    case Expression::Happy:
        openEyes(0.62, 0.0);
        s += curve(cx - mw * 0.8, my - r * 0.02, cx, my + r * 0.2, cx + mw * 0.8, my - r * 0.02, mouthInk, w);
        break;
    }
    // Rosy cheeks keep even grey and black atoms friendly.
    for (double x : {cx - r * 0.62, cx + r * 0.62})
        s += fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"#ff8fa3\" fill-opacity=\"0.45\"/>", x,
                 cy + r * 0.2, r * 0.13, r * 0.08);
    return s + "</g>";
}
