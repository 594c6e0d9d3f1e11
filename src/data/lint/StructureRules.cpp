/*
 * Checks the molecule drawing data of each named species, reading raw JSON so that missing keys,
 * wrong types and unknown keys can be told apart. checkStructure reads the atoms first, then looks
 * for overlaps and checks the bonds. Bonds refer to atoms by index, so both later steps run only
 * when readAtoms has accepted every position; otherwise the indices in its output would no longer
 * match the file.
 */
#include "data/lint/StructureRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

namespace {
constexpr std::string_view file = "MonsterStates.json";
// Also bounds the pairwise overlap test: 512 atoms make at most 130,816 pairs.
constexpr size_t maxAtoms = 512;
constexpr double maxCoordinate = 1000.0;
// Closer than this, two atoms are drawn as one.
constexpr double minSpacing = 0.3;

// The size must match the number of symbols. A shorter list would leave empty entries at the end,
// and an empty symbol would then pass as an element.
constexpr std::array<std::string_view, 118> elements{
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar",
    "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr",
    "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe",
    "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf",
    "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs",
    "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

// An exact, case-sensitive match: "Cl" is found, "CL" is not.
bool isElement(std::string_view symbol) {
    return std::find(elements.begin(), elements.end(), symbol) != elements.end();
}

struct Atom {
    double x, y;
};

// Appends the usable positions to out and returns false if any atom had none. Problems do not stop
// the loop, so one run reports all bad atoms of a structure.
bool readAtoms(const nlohmann::json& atoms, const std::string& where, std::vector<Atom>& out, LintReport& report) {
    if (!atoms.is_array() || atoms.empty()) {
        report.add(file, where + ".atoms", "must be a non-empty array");
        return false;
    }
    if (atoms.size() > maxAtoms) {
        report.add(file, where + ".atoms", "has more than " + std::to_string(maxAtoms) + " atoms");
        return false;
    }
    bool ok = true;
    for (size_t a = 0; a < atoms.size(); ++a) {
        const auto& atom = atoms[a];
        const std::string here = where + ".atoms[" + std::to_string(a) + "]";
        // The order of the tests matters: a key may be read from a const JSON object only once it
        // is known to exist.
        if (!atom.is_object() || !atom.contains("e") || !atom.contains("x") || !atom.contains("y") ||
            !atom["e"].is_string() || !atom["x"].is_number() || !atom["y"].is_number()) {
            report.add(file, here, "must be {\"e\": element, \"x\": number, \"y\": number}");
            ok = false;
            continue;
        }
        const std::string symbol = atom["e"].get<std::string>();
        // A wrong symbol is reported but does not fail the read, because the position is still
        // usable for the overlap and bond checks.
        if (!isElement(symbol)) report.add(file, here + ".e", inQuotes(symbol) + " is not an element symbol");
        const double x = atom["x"].get<double>();
        const double y = atom["y"].get<double>();
        // NaN compares false with any limit, so finiteness needs its own test.
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > maxCoordinate || std::abs(y) > maxCoordinate) {
            report.add(file, here, "position is out of range");
            ok = false;
            continue;
        }
        out.push_back({x, y});
    }
    return ok;
}

void checkOverlaps(const std::vector<Atom>& atoms, const std::string& where, LintReport& report) {
    for (size_t a = 0; a < atoms.size(); ++a)
        for (size_t b = a + 1; b < atoms.size(); ++b)
            if (std::hypot(atoms[a].x - atoms[b].x, atoms[a].y - atoms[b].y) < minSpacing) {
                report.add(file, where + ".atoms",
                           "atoms " + std::to_string(a) + " and " + std::to_string(b) + " sit on top of each other");
                // One pair per structure is enough; a pile of atoms would otherwise give a line
                // for each pair in it.
                return;
            }
}

void checkBonds(const nlohmann::json& bonds, size_t atoms, const std::string& where, LintReport& report) {
    if (!bonds.is_array()) {
        report.add(file, where + ".bonds", "must be an array of [a, b, order]");
        return;
    }
    // Holds each bond with the lower index first, so [2, 5, 1] and [5, 2, 2] share the key (2, 5)
    // and the second counts as a repeat whatever its order.
    std::set<std::pair<int64_t, int64_t>> seen;
    for (size_t k = 0; k < bonds.size(); ++k) {
        const auto& bond = bonds[k];
        const std::string here = where + ".bonds[" + std::to_string(k) + "]";
        if (!bond.is_array() || bond.size() != 3 ||
            !std::all_of(bond.begin(), bond.end(), [](const auto& v) { return v.is_number_integer(); })) {
            report.add(file, here, "must be [a, b, order] with whole numbers");
            continue;
        }
        const auto a = bond[0].get<int64_t>();
        const auto b = bond[1].get<int64_t>();
        const auto order = bond[2].get<int64_t>();
        // A signed count, so that the comparisons below are not made between signed and unsigned
        // values.
        const auto n = static_cast<int64_t>(atoms);
        if (a < 0 || b < 0 || a >= n || b >= n) report.add(file, here, "names an atom the structure does not have");
        else if (a == b) report.add(file, here, "bonds an atom to itself");
        else if (!seen.insert({std::min(a, b), std::max(a, b)}).second)
            report.add(file, here,
                       "repeats the bond between atoms " + std::to_string(std::min(a, b)) + " and " +
                           std::to_string(std::max(a, b)));
        // Stands outside the chain above, so a bond with a bad index and a bad order gives two
        // lines.
        if (order < 1 || order > 3) report.add(file, here, "bond order must be 1, 2 or 3");
    }
}

void checkStructure(const nlohmann::json& species, size_t i, LintReport& report) {
    const std::string where = at("MonsterDataList", i, "Structure");
    if (!species.contains("Structure")) {
        report.add(file, at("MonsterDataList", i), "has no Structure; the art tools draw the species from it");
        return;
    }
    const auto& s = species["Structure"];
    if (!s.is_object()) {
        report.add(file, where, "must be an object with \"atoms\" and \"bonds\"");
        return;
    }
    // Catches misspelt keys. An unknown key does not end the check, and the known ones are still
    // examined.
    for (const auto& [key, value] : s.items())
        if (key != "atoms" && key != "bonds") report.add(file, where, "has an unknown key " + inQuotes(key));
    std::vector<Atom> atoms;
    // False both for missing and for faulty atoms; the next line reports the missing case, since
    // readAtoms has not run then.
    const bool atomsOk = s.contains("atoms") && readAtoms(s["atoms"], where, atoms, report);
    if (!s.contains("atoms")) report.add(file, where, "has no atoms");
    if (!atomsOk) return;
    checkOverlaps(atoms, where, report);
    // Bonds are optional: a structure without the key passes.
    if (s.contains("bonds")) checkBonds(s["bonds"], atoms.size(), where, report);
}
}  // namespace

void checkStructureRules(const nlohmann::json& monsterStates, LintReport& report) {
    // Returns without a report if the document or its list has the wrong shape.
    if (!monsterStates.is_object() || !monsterStates.contains("MonsterDataList")) return;
    const auto& list = monsterStates["MonsterDataList"];
    if (!list.is_array()) return;
    for (size_t i = 1; i < list.size(); ++i) {
        const auto& species = list[i];
        if (!species.is_object()) continue;
        // Entries without a name are not required to have a structure. The type is tested before
        // the text is read, because get would throw on a value that is not a string.
        const bool named = species.contains("Name") && species["Name"].is_string() &&
                           !species["Name"].get<std::string>().empty();
        if (named) checkStructure(species, i, report);
    }
}
