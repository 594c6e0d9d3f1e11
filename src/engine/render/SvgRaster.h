#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

// Rasterises an SVG document at exactly width x height into ARGB8888 pixels.
// nullptr with the reason when it cannot.
SDL_Surface* rasteriseSvgAt(const std::vector<char>& document, int width, int height, std::string& error);

// Rows y0..y1 of the same picture rasterised at width x height, so one large picture
// can be rasterised by several threads (a band may differ from the whole picture's
// rows by a level at its anti-aliased edges).
SDL_Surface* rasteriseSvgRows(const std::vector<char>& document, int width, int height, int y0, int y1,
                              std::string& error);
