#pragma once

#include <cstdint>
#include <string_view>

// How one element is drawn: a CPK-like base colour, softened so that the
// roster reads as one palette, and a sphere radius in structure units. Noble
// gases take the colour they glow in a discharge tube, so they can be told apart.
struct ElementStyle {
    std::uint32_t rgb;
    double radius;
};

ElementStyle elementStyle(std::string_view symbol);

// Colour helpers on 0xRRGGBB values.
std::uint32_t mixRgb(std::uint32_t a, std::uint32_t b, double t);
double luminance(std::uint32_t rgb);
