/*
 * Checks a species record's JSON and converts it into atoms and bonds that the drawing code can
 * use without further tests. Each value's type is tested before it is read, and the first problem
 * ends the read with a message naming the place. The result is built in a local structure and
 * handed over only when everything has passed.
 */
#include "Structure.h"

#include <cmath>

namespace {
// Accepts -100 to 100 inclusive. out may be overwritten even when the answer is false.
bool number(const nlohmann::json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out) && std::fabs(out) <= StructureLimits::maxCoordinate;
}
}  // namespace

bool readStructure(const nlohmann::json& record, Structure& out, std::string& error) {
    out = {};
    if (!record.is_object() || !record.contains("Structure")) {
        error = "no Structure";
        return false;
    }
    const auto& s = record["Structure"];
    if (!s.is_object() || !s.contains("atoms") || !s["atoms"].is_array()) {
        error = "Structure.atoms must be an array";
        return false;
    }
    const auto& atoms = s["atoms"];
    // At least one atom is required because faceAtom divides by the count.
    if (atoms.empty() || atoms.size() > StructureLimits::maxAtoms) {
        error = "Structure.atoms must hold 1 to " + std::to_string(StructureLimits::maxAtoms) + " atoms";
        return false;
    }
    Structure result;
    for (size_t i = 0; i < atoms.size(); ++i) {
        const auto& a = atoms[i];
        StructureAtom atom;
        // The tests run left to right, so a missing key is caught before it is read. Symbols are
        // limited in length but not looked up; unknown ones get the fallback style.
        if (!a.is_object() || !a.contains("e") || !a["e"].is_string() || a["e"].get<std::string>().size() > 3 ||
            !a.contains("x") || !a.contains("y") || !number(a["x"], atom.x) || !number(a["y"], atom.y)) {
            error = "Structure.atoms[" + std::to_string(i) + "] needs \"e\" (a symbol) and finite \"x\", \"y\"";
            return false;
        }
        atom.element = a["e"].get<std::string>();
        result.atoms.push_back(std::move(atom));
    }
    // Bonds are optional, which allows lone atoms.
    if (s.contains("bonds")) {
        const auto& bonds = s["bonds"];
        if (!bonds.is_array() || bonds.size() > StructureLimits::maxBonds) {
            error = "Structure.bonds must be an array of at most " + std::to_string(StructureLimits::maxBonds);
            return false;
        }
        const int n = static_cast<int>(result.atoms.size());
        for (size_t i = 0; i < bonds.size(); ++i) {
            const auto& b = bonds[i];
            const bool shaped = b.is_array() && b.size() == 3 && b[0].is_number_integer() && b[1].is_number_integer() &&
                                b[2].is_number_integer();
            StructureBond bond;
            // Converted only when all three values are integers; otherwise the test below stops at
            // !shaped.
            if (shaped) bond = {b[0].get<int>(), b[1].get<int>(), b[2].get<int>()};
            // Indices count from 0, so three atoms allow 0 to 2. An atom can't bond to itself.
            if (!shaped || bond.a < 0 || bond.b < 0 || bond.a >= n || bond.b >= n || bond.a == bond.b || bond.order < 1 ||
                bond.order > 3) {
                error = "Structure.bonds[" + std::to_string(i) + "] must be [atom, atom, order 1-3]";
                return false;
            }
            result.bonds.push_back(bond);
        }
    }
    out = std::move(result);
    return true;
}
