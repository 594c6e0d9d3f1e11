#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

// Rasterises an SVG document at exactly width x height into ARGB8888 pixels.
// nullptr with the reason when it cannot.
SDL_Surface* rasteriseSvgAt(const std::vector<char>& document, int width, int height, std::string& error);
