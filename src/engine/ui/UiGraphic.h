#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/object/Component.h"

class Sprite;
class UiDraw;

// Something drawn on a canvas (text, image): a colour and the object's layout
// rectangle, which is also its hit rectangle for scripted taps.
class UiGraphic : public Component {
public:
    Color color = Color::white();

    // The rectangle in canvas units of the design screen (origin bottom-left),
    // none off a canvas or without a size.
    std::optional<Rect> canvasHitRect() const override;
    // The same in screen pixels (origin bottom-left).
    std::optional<Rect> screenRect() const;

    virtual void drawUi(const UiDraw& draw) = 0;
    // The pictures drawUi is about to draw, so pictures new to this frame can be
    // rasterised together before it is drawn.
    virtual void prepareUi(const UiDraw&, std::vector<const Sprite*>&) {}
};
