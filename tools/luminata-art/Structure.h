#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A species' drawing model: atoms with 2D positions (y up, about 1.2 between
// bonded atoms) and bonds with orders 1-3.
struct StructureAtom {
    std::string element;
    double x = 0.0;
    double y = 0.0;
};

struct StructureBond {
    int a = 0;
    int b = 0;
    int order = 1;
};

struct Structure {
    std::vector<StructureAtom> atoms;
    std::vector<StructureBond> bonds;
};

struct StructureLimits {
    static constexpr size_t maxAtoms = 200;
    static constexpr size_t maxBonds = 400;
    static constexpr double maxCoordinate = 100.0;
};

// Reads the "Structure" value of a species record. Returns false with the reason
// when it is missing or malformed; nothing partial is kept.
bool readStructure(const nlohmann::json& record, Structure& out, std::string& error);
