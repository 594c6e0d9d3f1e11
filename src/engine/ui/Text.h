#pragma once

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGraphic.h"

// A text on a canvas: content with rich-text tags and "\n" line breaks, drawn in
// the game's Japanese font at fontSize canvas units, placed in the object's
// rectangle by its alignment.
class Text : public UiGraphic {
public:
    std::string text;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;

    const std::string* displayText() const override { return &text; }
    void drawUi(const UiDraw& draw) override;

    // The parsed lines of the current content (reparsed only when it changes).
    const std::vector<RichLine>& lines();

private:
    std::vector<RichLine> lines_;
    std::string parsedText_;
    Color parsedColor_;
    int parsedSize_ = -1;
    bool parsedRich_ = true;
};
