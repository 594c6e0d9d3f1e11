#pragma once

#include "engine/tilemap/RuleTile.h"

// The maps' auto-tile: like a rule tile, but for the condition This a variant and
// its base count as the same tile, so variants of one tile join up with that
// tile's base.
class ChildRuleTile : public RuleTile {
public:
    using RuleTile::RuleTile;

    bool RuleMatch(int neighbor, const Tile* tile) const override;

protected:
    std::unique_ptr<RuleTile> makeSameKind(std::string name, TileImage image) const override;
};
