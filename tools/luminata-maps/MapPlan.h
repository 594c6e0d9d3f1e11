#pragma once

#include <map>
#include <string>
#include <vector>

// A map written as text: a character plan of the cells, a key saying what each
// character places, and the named objects. See maps/README.md beside this tool.
struct MapPlan {
    struct Property {
        std::string name;
        std::string type;   // int, float, bool, string
        std::string value;
    };
    struct Object {
        std::string name;
        std::string layer;     // object layer
        std::string kind;      // "tile", "figure" or "rect"
        std::string piece;     // tile objects: the picture piece; figures: the picture's content path
        float figureSize = 1;  // figures: the picture's height in cells
        char marker = 0;       // the plan character(s) it stands on
        std::vector<Property> properties;
        int line = 0;
    };

    std::string name;
    int originX = 0, originY = 0;
    int scale = 1;                          // plan characters per cell side
    std::vector<std::string> tileSets;      // in firstgid order
    std::map<char, std::vector<std::vector<std::string>>> key;  // char -> pieces, each a list of alternatives
    std::vector<std::string> rows;          // the plan as written
    std::vector<Property> properties;       // on "Grid"
    std::vector<Object> objects;

    int width() const;   // in cells
    int height() const;
};

// Reads a plan; on a mistake returns false with "file:line: what".
bool readMapPlan(const std::string& path, MapPlan& plan, std::string& error);
