#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tilemap/Tile.h"

// An auto-tile: its picture in a cell is chosen by the tiles around it. Each rule
// names a condition for some of the eight neighbours and the tile whose picture
// is shown when all of them hold; the first rule that holds wins, and with none
// the tile shows its own picture.
//
// A variant (override) of a rule tile uses its base's rules with some output
// pictures swapped for its own.
class RuleTile : public Tile {
public:
    struct Neighbor {
        static constexpr int Any = 0;
        static constexpr int This = 1;
        static constexpr int NotThis = 2;
    };
    // Neighbour order of a rule, as the 3 x 3 block reads top row first (y up):
    // up-left, up, up-right, left, right, down-left, down, down-right.
    static constexpr std::array<Vec3Int, 8> kNeighbourOffsets{
        Vec3Int{-1, 1}, Vec3Int{0, 1}, Vec3Int{1, 1}, Vec3Int{-1, 0},
        Vec3Int{1, 0},  Vec3Int{-1, -1}, Vec3Int{0, -1}, Vec3Int{1, -1}};

    struct Rule {
        std::array<int, 8> neighbors{};
        const Tile* output = nullptr;
    };

    using Tile::Tile;

    const std::vector<Rule>& rules() const { return rules_; }
    void setRules(std::vector<Rule> rules) { rules_ = std::move(rules); }

    // The rule tile this one is a variant of, or nullptr.
    const RuleTile* overrideBase() const { return base_; }

    // A variant of this tile of the same kind: this tile's rules, with each output
    // found in `overrides` replaced.
    std::unique_ptr<RuleTile> makeVariant(std::string name, TileImage image,
                                          const std::map<const Tile*, const Tile*>& overrides) const;

    // The neighbour test: does `other` (nullptr for an empty cell) satisfy condition
    // `neighbor` (This / NotThis) for this tile?
    virtual bool RuleMatch(int neighbor, const Tile* other) const;

    const Tile& displayAt(const Tilemap& map, Vec3Int cell) const override;

    // One rule as text: the 3 x 3 block top row first, rows split by '/', then "->"
    // and the output tile id. '1' = This, '2' = NotThis, '.' = any; the centre is
    // ignored. Example: ".1./2x2/.1. -> 12".
    static bool parseRule(std::string_view text, std::array<int, 8>& neighbors, int& outputId,
                          std::string& error);

protected:
    // A new, empty tile of the same kind (variants are made through it).
    virtual std::unique_ptr<RuleTile> makeSameKind(std::string name, TileImage image) const;

private:
    std::vector<Rule> rules_;
    const RuleTile* base_ = nullptr;
};
