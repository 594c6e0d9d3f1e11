#pragma once

#include <string>
#include <vector>

// A terrain patch laid over a background (a path on grass, a pond): its cells
// join up with each other and show a rounded border where they meet anything
// else. Every combination of open sides and cut-in corners gets its own
// picture (47 in all), chosen by an auto-tile rule.
struct BlobLook {
    struct Band {
        std::string color;
        int width;
    };
    std::string background;        // SVG drawn under the patch over the whole cell
    std::string backgroundColor;   // the background's plain colour, for cut-in corners
    int margin = 6;                // background left visible at an open side
    std::vector<Band> bands;       // border colours from the outside in
    std::string fill;              // the patch itself
    std::string decoration;        // SVG drawn on the patch, kept to the cell's middle
    // SVG drawn instead of `decoration` over the whole cell, trimmed to the patch:
    // a pattern that runs on from cell to cell (cracks crossing the edges).
    std::string pattern;
    int cornerCentre = 20;         // rounded corners are arcs about this point from the corner
};

struct BlobShape {
    // Sides whose neighbour is not this terrain: up, right, down, left.
    bool open[4] = {false, false, false, false};
    // Corners cut in by a diagonal neighbour (both sides beside it closed):
    // up-left, up-right, down-right, down-left.
    bool notch[4] = {false, false, false, false};

    bool whole() const;
    // The rule's 3 x 3 neighbour block ("1" this, "2" not, "." any), top row first.
    std::string ruleCells() const;
};

// Every shape, the whole cell first.
std::vector<BlobShape> allBlobShapes();

// The SVG elements of one 48 x 48 cell.
std::string blobPicture(const BlobLook& look, const BlobShape& shape, int cell);
