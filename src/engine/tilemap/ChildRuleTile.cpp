/*
 * Widens the This condition of rule tiles so that a variant and its direct base match each other.
 */
#include "engine/tilemap/ChildRuleTile.h"

namespace {
const RuleTile* baseOf(const Tile* t) {
    auto* r = dynamic_cast<const RuleTile*>(t);
    return r ? r->overrideBase() : nullptr;
}
}  // namespace

bool ChildRuleTile::RuleMatch(int neighbor, const Tile* tile) const {
    if (neighbor == Neighbor::This && tile && tile != this) {
        // A neighbour with a base is judged by that base alone, so two variants of one base do not
        // match.
        if (const RuleTile* base = baseOf(tile)) return base == this;
        if (const RuleTile* own = overrideBase()) return own == tile;
    }
    return RuleTile::RuleMatch(neighbor, tile);
}

std::unique_ptr<RuleTile> ChildRuleTile::makeSameKind(std::string name, TileImage image) const {
    return std::make_unique<ChildRuleTile>(std::move(name), std::move(image));
}
