/*
 * Turns a tile's name into a TileKind by looking it up in constant tables. classifyTile splits the
 * name at its underscores, takes the first rule set whose test holds and passes the part with the
 * chip number to byChip, which searches that set's ranges. A name without an underscore, or one
 * that no rule set claims, goes to byWholeName for an exact match. Once a rule set claims a name,
 * the whole-name table is not consulted, even if the chip is bad or in no range.
 */
#include "field/TileKinds.h"

#include <array>
#include <charconv>
#include <span>
#include <string_view>

namespace {

enum class Effect { None, Ladder, Footprints, SlopeUp, SlopeDown };

// Chips lo..hi (both included) of one rule set sound as `sound`.
struct ChipRule {
    int lo;
    int hi;
    int sound;
    Effect effect = Effect::None;
};

// Within each chip table the ranges do not overlap, so their order is free. A chip between the
// ranges, such as 45 here, stays silent.
constexpr ChipRule kVillage[] = {
    {0, 1, 2},    {2, 3, 0},    {41, 44, 0},   {70, 75, 2},   {78, 78, 2},   {80, 80, 2},
    {86, 88, 2},  {83, 83, 0},  {102, 105, 3}, {110, 110, 3}, {118, 118, 3},
};
constexpr ChipRule kForest[] = {
    {79, 79, 4}, {87, 87, 4}, {89, 91, 4}, {95, 95, 4}, {97, 99, 4},
};
constexpr ChipRule kTown[] = {{4, 4, 4}};
// Ladder chips carry sound -1, the same as an unlisted chip, so only the ladder flag tells the two
// apart.
constexpr ChipRule kCave[] = {
    {1, 3, 2},   {8, 12, 2},  {16, 16, 2}, {18, 20, 2}, {24, 26, 2},
    {55, 55, 4}, {69, 69, 4}, {30, 30, -1, Effect::Ladder}, {38, 38, -1, Effect::Ladder},
};
constexpr ChipRule kSand[] = {
    {0, 0, 3, Effect::Footprints},   {7, 11, 3, Effect::Footprints}, {15, 19, 3, Effect::Footprints},
    {23, 26, 3, Effect::Footprints}, {2, 2, 0},   {27, 27, 0},  {42, 43, 0},
    {47, 51, 0},                     {55, 57, 0}, {63, 65, 0},
};
constexpr ChipRule kTownMack[] = {{0, 0, 0}, {27, 27, 0}, {51, 51, 0}, {77, 77, 0}};
constexpr ChipRule kCastle[] = {{5, 7, 0}};
constexpr ChipRule kSnowTown[] = {
    {0, 0, 3, Effect::Footprints},   {46, 48, 3, Effect::Footprints}, {54, 59, 3, Effect::Footprints},
    {62, 66, 3, Effect::Footprints}, {3, 3, 4},                        {41, 43, 4},
};
constexpr ChipRule kSnowSlope[] = {
    {54, 55, 3, Effect::SlopeUp},   {62, 62, 3, Effect::SlopeUp},
    {56, 57, 3, Effect::SlopeDown}, {65, 65, 3, Effect::SlopeDown},
};
constexpr ChipRule kIceCave[] = {{1, 1, 0}, {5, 9, 0}, {13, 17, 0}, {21, 23, 0}};
constexpr ChipRule kVolcano[] = {{0, 1, 2}, {5, 17, 2}, {21, 23, 2}, {40, 40, 0}};
constexpr ChipRule kSkeletonCave[] = {
    {0, 0, 2}, {4, 6, 2}, {12, 14, 2}, {20, 24, 2}, {31, 32, 2},
};
constexpr ChipRule kWoods[] = {
    {1, 1, 2}, {3, 3, 2}, {7, 9, 2}, {15, 15, 2}, {17, 17, 2}, {23, 25, 2}, {118, 118, 2}, {34, 34, 0},
};
constexpr ChipRule kSanctuary[] = {{0, 0, 0}, {2, 2, 0}, {58, 60, 0}};

// Which part of the name must equal what, and which part holds the chip number.
struct RuleSet {
    int testedPart;
    std::string_view value;
    int chipPart;
    std::span<const ChipRule> chips;
    // Also needed: parts[0] equal to this (the sand set is only the "m" family).
    std::string_view firstPart = {};
};

// Checked in this order; the first whose test holds decides.
const std::array<RuleSet, 14> kRuleSets = {{
    {1, "mura", 2, kVillage},
    {0, "forest2", 1, kForest},
    {1, "town", 2, kTown},
    {1, "cave", 2, kCave},
    {1, "sand", 2, kSand, "m"},
    {0, "townMack", 1, kTownMack},
    {0, "castle", 1, kCastle},
    {0, "snowtown", 1, kSnowTown},
    {1, "snow02", 2, kSnowSlope},
    {1, "icecave", 2, kIceCave},
    {1, "volc", 2, kVolcano},
    {1, "skelcave", 2, kSkeletonCave},
    {1, "mori2", 2, kWoods},
    {1, "sanc", 2, kSanctuary},
}};

struct WholeName {
    std::string_view name;
    int sound;
    bool ice = false;
};
// "snow02" here is the bare name; "m_snow02_54" is claimed by the slope rules instead.
constexpr WholeName kWholeNames[] = {
    {"t_sand", 2},   {"t_cave03", 2}, {"t_cave05", 2}, {"t_dang01", 2},  {"t_dang02", 2},
    {"t_dang03", 2}, {"snow02", 2},   {"t_town01", 0}, {"t_sanc02", 0},  {"snow03", 0},
    {"t_fairy02", 1}, {"t_snow01", 5, true}, {"ice", 5, true},
};

// An unlisted name returns the default kind with badChip still false: it is unknown, not broken.
TileKind byWholeName(std::string_view name) {
    TileKind kind;
    for (const WholeName& w : kWholeNames) {
        if (w.name == name) {
            kind.sound = w.sound;
            kind.ice = w.ice;
            break;
        }
    }
    return kind;
}

TileKind byChip(std::span<const ChipRule> rules, std::string_view chipText) {
    TileKind kind;
    int chip = 0;
    const char* end = chipText.data() + chipText.size();
    const auto [ptr, ec] = std::from_chars(chipText.data(), end, chip);
    // The whole part must be a number that fits an int: "8" passes, "8a" leaves ptr short of the
    // end, and an overflow sets ec. Failing here keeps a broken name from counting as chip 0,
    // which several tables list.
    if (chipText.empty() || ec != std::errc{} || ptr != end) {
        kind.badChip = true;
        return kind;
    }
    for (const ChipRule& r : rules) {
        if (chip < r.lo || chip > r.hi) continue;
        kind.sound = r.sound;
        switch (r.effect) {
            case Effect::None: break;
            case Effect::Ladder: kind.ladder = true; break;
            case Effect::Footprints: kind.footprints = true; break;
            case Effect::SlopeUp:
                kind.footprints = true;
                kind.steep = 1.0f;
                break;
            case Effect::SlopeDown:
                kind.footprints = true;
                kind.steep = -1.0f;
                break;
        }
        // The breaks above leave only the switch; this one ends the search at the matching range.
        break;
    }
    return kind;
}

}  // namespace

TileKind classifyTile(std::string_view name) {
    if (name.find('_') == std::string_view::npos) return byWholeName(name);

    // Only the first three parts are ever looked at.
    std::array<std::string_view, 3> parts;
    size_t count = 0;
    size_t from = 0;
    while (count < parts.size()) {
        const size_t cut = name.find('_', from);
        // The parts are views into `name`, not copies. Two underscores in a row give an empty
        // part.
        parts[count++] = name.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from);
        if (cut == std::string_view::npos) break;
        from = cut + 1;
    }

    for (const RuleSet& set : kRuleSets) {
        // Parts the name does not have stay empty and equal no rule's value, so short names simply
        // fail the test.
        if (parts[static_cast<size_t>(set.testedPart)] != set.value) continue;
        // "t_sand" passes the "sand" test but not the "m" one, so it goes on to the whole-name
        // table and gets sound 2.
        if (!set.firstPart.empty() && parts[0] != set.firstPart) continue;
        // "m_cave" has two parts, so its chip part 2 is absent and the name is reported as broken.
        if (static_cast<size_t>(set.chipPart) >= count) {
            TileKind broken;
            broken.badChip = true;
            return broken;
        }
        // For "m_sand_8" this looks up chip 8, which lies in 7..11: sound 3 with footprints.
        return byChip(set.chips, parts[static_cast<size_t>(set.chipPart)]);
    }
    return byWholeName(name);
}
