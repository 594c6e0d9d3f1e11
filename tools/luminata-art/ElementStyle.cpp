/*
 * Maps an element symbol to a base colour and sphere radius, and does arithmetic on packed RGB
 * values. The lookup is a binary search in a constant table, so it depends on the table's order,
 * and a symbol that isn't found gets a fallback style instead of an error. The colour helpers
 * unpack one 8-bit channel at a time.
 */
#include "ElementStyle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
struct Entry {
    std::string_view symbol;
    ElementStyle style;
};

// Sorted by symbol for the binary search below.
constexpr std::array table{
    Entry{"Ag", {0xE3E9F0, 0.55}}, Entry{"Al", {0xC9B3B3, 0.50}}, Entry{"Ar", {0xB197FC, 0.52}},
    Entry{"As", {0xB98AD9, 0.52}}, Entry{"Au", {0xF5C542, 0.56}}, Entry{"B", {0xF2A9A0, 0.44}},
    Entry{"Ba", {0x4CB860, 0.60}}, Entry{"Br", {0xA8413A, 0.55}}, Entry{"C", {0x55565F, 0.42}},
    Entry{"Ca", {0x8FD18A, 0.52}}, Entry{"Cl", {0x4FBF63, 0.50}}, Entry{"Co", {0xE88BA3, 0.51}},
    Entry{"Cr", {0x8A99C7, 0.52}}, Entry{"Cu", {0xD0824A, 0.52}}, Entry{"F", {0xA6E3A1, 0.38}},
    Entry{"Fe", {0xD9743A, 0.52}}, Entry{"Ga", {0xC79A9A, 0.52}}, Entry{"Ge", {0x6F9A9A, 0.52}},
    Entry{"H", {0xF1F3F5, 0.32}}, Entry{"He", {0xFFD8A8, 0.45}}, Entry{"Hg", {0xB4B9D6, 0.58}},
    Entry{"I", {0x8E3FA0, 0.60}}, Entry{"K", {0x9B59D0, 0.55}}, Entry{"Kr", {0xD8E6F5, 0.55}},
    Entry{"Li", {0xC792F0, 0.42}}, Entry{"Mg", {0x9FD65C, 0.48}}, Entry{"Mn", {0x9C7AC7, 0.52}},
    Entry{"N", {0x4263EB, 0.41}}, Entry{"Na", {0xAE6FE8, 0.50}}, Entry{"Nd", {0xA9DDB0, 0.60}},
    Entry{"Ne", {0xFF8A7A, 0.48}}, Entry{"Ni", {0x63C46B, 0.51}}, Entry{"O", {0xE8484A, 0.40}},
    Entry{"P", {0xF59A3C, 0.50}}, Entry{"Pb", {0x6B6E7A, 0.60}}, Entry{"Pt", {0xE0D6BC, 0.55}},
    Entry{"Ra", {0x3E9E5A, 0.62}}, Entry{"Rn", {0x8CE99A, 0.60}}, Entry{"S", {0xF2CA3A, 0.50}},
    Entry{"Si", {0xE6BE92, 0.52}}, Entry{"Sn", {0x7A9494, 0.57}}, Entry{"Sr", {0x5CC77A, 0.56}},
    Entry{"Ti", {0xC3A6DE, 0.54}}, Entry{"U", {0x4D9DE8, 0.60}}, Entry{"V", {0xA7A7B5, 0.53}},
    Entry{"W", {0x3A8FCC, 0.56}}, Entry{"Xe", {0x74C0FC, 0.58}}, Entry{"Y", {0x86D4D4, 0.58}},
    Entry{"Zn", {0x8487B8, 0.52}},
};

// A misplaced row stops the build, where the search might otherwise miss it. A prefix sorts first:
// B, Ba, Br, C.
static_assert(std::is_sorted(table.begin(), table.end(),
                             [](const Entry& a, const Entry& b) { return a.symbol < b.symbol; }));

// Anything unknown is drawn as a plain pink sphere, which stands out on the contact sheet.
constexpr ElementStyle unknown{0xFF66CC, 0.50};

double channel(std::uint32_t rgb, int shift) { return static_cast<double>((rgb >> shift) & 0xFF); }
}  // namespace

ElementStyle elementStyle(std::string_view symbol) {
    auto it = std::lower_bound(table.begin(), table.end(), symbol,
                               [](const Entry& e, std::string_view s) { return e.symbol < s; });
    // lower_bound gives the first row not below the symbol, which may be another element or the
    // end, so both are checked.
    return it != table.end() && it->symbol == symbol ? it->style : unknown;
}

// t = 0 gives a and t = 1 gives b. Black to white at 0.65 is 165.75 per channel, rounded to 166.
std::uint32_t mixRgb(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double v = channel(a, shift) + (channel(b, shift) - channel(a, shift)) * t;
        // Clamping keeps a channel from spilling into its neighbour when t lies outside 0 to 1.
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
    }
    return out;
}

// The weights add up to 1, so black gives 0 and white 1. Carbon's 0x55565F gives about 0.34.
double luminance(std::uint32_t rgb) {
    return (0.299 * channel(rgb, 16) + 0.587 * channel(rgb, 8) + 0.114 * channel(rgb, 0)) / 255.0;
}
