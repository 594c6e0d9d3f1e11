/*
 * Chooses a rule tile's picture from the tiles around it, builds variants that share a base's
 * rules, and reads rules from text. displayAt() asks the virtual RuleMatch() about each neighbour,
 * so a subclass can change what counts as the same tile without touching the search.
 */
#include "engine/tilemap/RuleTile.h"

#include <cctype>

#include "engine/tilemap/Tilemap.h"

std::unique_ptr<RuleTile> RuleTile::makeSameKind(std::string name, TileImage image) const {
    return std::make_unique<RuleTile>(std::move(name), std::move(image));
}

std::unique_ptr<RuleTile> RuleTile::makeVariant(std::string name, TileImage image,
                                                const std::map<const Tile*, const Tile*>& overrides) const {
    std::unique_ptr<RuleTile> v = makeSameKind(std::move(name), std::move(image));
    // base_ is a plain pointer, so this tile must outlive the variant. The rules are copied: a
    // later setRules() here does not reach it.
    v->base_ = this;
    v->rules_ = rules_;
    for (auto& r : v->rules_) {
        auto it = overrides.find(r.output);
        // Each output is looked up once, so swaps do not chain: with A to B and B to C, a rule
        // showing A ends up showing B.
        if (it != overrides.end()) r.output = it->second;
    }
    return v;
}

// An empty cell arrives as nullptr, which fails This and satisfies NotThis.
bool RuleTile::RuleMatch(int neighbor, const Tile* other) const {
    switch (neighbor) {
        case Neighbor::This: return other == this;
        case Neighbor::NotThis: return other != this;
        default: return true;
    }
}

const Tile& RuleTile::displayAt(const Tilemap& map, Vec3Int cell) const {
    for (const Rule& rule : rules_) {
        bool holds = true;
        for (size_t i = 0; i < rule.neighbors.size() && holds; ++i) {
            if (rule.neighbors[i] == Neighbor::Any) continue;
            holds = RuleMatch(rule.neighbors[i], map.getTile(cell + kNeighbourOffsets[i]));
        }
        // A rule that holds but has no output is passed over, and the search goes on.
        if (holds && rule.output) return *rule.output;
    }
    return *this;
}

// outputId is written only on success, but `neighbors` may be partly filled when a bad condition
// is found.
bool RuleTile::parseRule(std::string_view text, std::array<int, 8>& neighbors, int& outputId, std::string& error) {
    const size_t arrow = text.find("->");
    if (arrow == std::string_view::npos) {
        error = "a rule is \"abc/def/ghi -> id\"";
        return false;
    }
    std::string cells;
    for (char c : text.substr(0, arrow))
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '/') cells += c;
    if (cells.size() != 9) {
        error = "a rule needs a 3 x 3 block of neighbours";
        return false;
    }
    size_t n = 0;
    for (size_t i = 0; i < 9; ++i) {
        // Skipping the centre makes n run from 0 to 7 in the order of kNeighbourOffsets: character
        // 5 of the block, right of the centre, becomes neighbour 4.
        if (i == 4) continue;  // the tile itself
        const char c = cells[i];
        if (c == '1')
            neighbors[n] = Neighbor::This;
        else if (c == '2')
            neighbors[n] = Neighbor::NotThis;
        else if (c == '.')
            neighbors[n] = Neighbor::Any;
        else {
            error = std::string("unknown neighbour condition '") + c + "' (use 1, 2 or .)";
            return false;
        }
        ++n;
    }
    std::string_view rest = text.substr(arrow + 2);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    // At most six digits keep the id at 999999 or below, so the sum cannot overflow an int.
    if (rest.empty() || rest.size() > 6) {
        error = "a rule needs an output tile id after \"->\"";
        return false;
    }
    int id = 0;
    for (char c : rest) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            error = "the output of a rule is a tile id";
            return false;
        }
        id = id * 10 + (c - '0');
    }
    outputId = id;
    return true;
}
