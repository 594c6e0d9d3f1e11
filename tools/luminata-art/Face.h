#pragma once

#include <string>
#include <vector>

// The face on a species' main atom. The expression comes from what the species
// is like in battle, read from its traits and learnable skills.
enum class Expression {
    Cheerful,  // heals others
    Calm,      // inert, noble, unbothered
    Tough,     // hard or sturdy
    Fierce,    // strong acids and explosives
    Nervous,   // reacts violently with water, or radioactive
    Proud,     // noble metals
    Happy,     // everyone else
};

Expression expressionFor(const std::vector<int>& traits, const std::vector<int>& skills);

// SVG elements for a face centred at (cx, cy) on a sphere of radius r pixels.
// `look` is -1 (left) or +1 (right): where the pupils turn. `dark` means the
// sphere is dark, so the mouth is drawn light.
std::string faceSvg(Expression e, double cx, double cy, double r, int look, bool dark, double stroke);
