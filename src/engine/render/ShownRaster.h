#pragma once

#include <cstdint>

class Sprite;
class World;

// Which raster of a sprite to draw when it is shown at width x height pixels. An SVG
// whose shown size holds from one frame to the next (or is shown for the first
// time) is rasterised at exactly that size, so the frame copies it one to one; the
// picture cache keeps one raster per size for every user. While the size changes
// every frame (a growing bar, a zoom) the picture is scaled instead: a raster
// stepped up to a multiple of 8 (`stepWhileChanging`), else the one drawn last.
class ShownRaster {
public:
    static constexpr int kStep = 8;

    const Sprite* pick(World& world, const Sprite& sprite, int width, int height, bool stepWhileChanging,
                       int maxSide);
    // What pick would choose now, changing nothing here (the picture may be made,
    // not rasterised): so a frame can rasterise its new pictures together first.
    const Sprite* peek(World& world, const Sprite& sprite, int width, int height, bool stepWhileChanging,
                       int maxSide) const;

private:
    struct Choice {
        const Sprite* picture;  // nullptr: make the w x h raster
        int w, h;
    };
    Choice choose(const Sprite& sprite, int width, int height, bool stepWhileChanging, int maxSide) const;
    static const Sprite* make(World& world, const Sprite& sprite, int w, int h);

    const Sprite* raster_ = nullptr;
    uint64_t rasterOf_ = 0;
    int rasterWidth_ = 0;
    int rasterHeight_ = 0;
    int wantedWidth_ = -1;  // the size asked for last time
    int wantedHeight_ = -1;
};
