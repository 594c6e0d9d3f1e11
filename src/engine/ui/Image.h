#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/ShownRaster.h"
#include "engine/ui/SlicedPicture.h"
#include "engine/ui/TintedPicture.h"
#include "engine/ui/UiGraphic.h"

class Sprite;
class UiDraw;
struct SDL_Texture;
struct ScreenQuad;

// Widths of a picture's edges that keep their size when the picture is stretched
// (corners unscaled, edges stretched along, the middle both ways), in the
// picture's own pixels = canvas units.
struct SliceBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A picture on a canvas, stretched over the object's rectangle and tinted by its
// colour; without a sprite, a plain rectangle of the colour. SVG pictures are
// rasterised at the size they are shown, so frames and buttons stay sharp.
class Image : public UiGraphic {
public:
    Sprite* sprite = nullptr;
    bool preserveAspect = false;  // fit the picture inside the rectangle instead of stretching
    SliceBorder border;           // set: frames keep their line weight and corners at any size

    // Makes the rectangle the picture's own size (canvas units = picture pixels).
    void setNativeSize();
    void drawUi(const UiDraw& draw) override;
    void prepareUi(const UiDraw& draw, std::vector<const Sprite*>& pictures) override;
    // A hidden image lets its composed window picture go.
    void onDisable() override;

private:
    const Sprite* pictureFor(int pixelWidth, int pixelHeight);
    // Where the picture lands and the size it is rasterised at; false: nothing to draw.
    bool rasterSize(const UiDraw& draw, ScreenQuad& quad, bool& sliced, int& width, int& height) const;
    void drawSliced(const UiDraw& draw, const ScreenQuad& quad, int rasterWidth, int rasterHeight);

    // The picture to copy and its texture, tinted by the colour.
    SDL_Texture* textureFor(const UiDraw& draw, const Sprite*& picture);

    ShownRaster raster_;
    TintedPicture tinted_;
    SlicedPicture sliced_;
};
