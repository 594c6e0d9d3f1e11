#pragma once

#include <string>

#include "Face.h"
#include "Structure.h"

// The three pictures of a species: the battle figure for the player's side, the
// enemy-side figure (mirrored, looking the other way, lit from the same side)
// and the small icon for party, box and lab cells.
enum class FigureKind { Battle, Mirrored, Icon };

struct FigureCanvas {
    int size;            // square, pixels
    double stroke;       // the one outline weight of this size
    double margin;       // pixels kept free at each edge
    double maxScale;     // pixels per structure unit, so lone atoms stay modest
    double minFaceRadius;  // icons zoom onto the face below this
};

FigureCanvas canvasFor(FigureKind kind);

// Index of the atom that carries the face: a large, well-bonded atom near the
// middle, the later one on ties (it is drawn in front).
size_t faceAtom(const Structure& s);

std::string figureSvg(const Structure& s, Expression expression, FigureKind kind);
