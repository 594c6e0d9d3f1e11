/*
 * Loads a text component from scene data and draws it upright in its object's rectangle. A draw
 * takes the content from lines() as coloured, sized spans, has layoutText turn them into cached
 * pictures with offsets, and copies each picture with its colour set on the texture. The pictures
 * belong to the shared TextCache and hold only until its next newFrame(), so a layout is used at
 * once and not kept.
 */
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/PictureCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiDraw.h"

template <>
struct FieldCodec<TextAnchor> {
    static bool read(const nlohmann::json& j, TextAnchor& out, LoadContext&, std::string& err) {
        if (j.is_string() && parseTextAnchor(j.get<std::string>(), out)) return true;
        err = "expected an alignment such as \"UpperLeft\" or \"MiddleCenter\"";
        return false;
    }
};

namespace {
const auto registration = ComponentType<Text>("Text")
                              .field("text", &Text::text)
                              .field("color", static_cast<Color Text::*>(&Text::color))
                              .field("fontSize", &Text::fontSize)
                              .field("alignment", &Text::alignment)
                              .field("lineSpacing", &Text::lineSpacing)
                              .field("richText", &Text::richText);

// Clamps before the cast, so a colour beyond 0 to 1 saturates instead of wrapping: 1.2 gives 255,
// 0.5 gives 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

const std::vector<RichLine>& Text::lines() {
    // Compares the raw fontSize, while parsing uses the clamped one. A reparse replaces the
    // contents behind the reference returned earlier.
    if (parsedSize_ != fontSize || parsedText_ != text || !(parsedColor_ == color) || parsedRich_ != richText) {
        parsedText_ = text;
        parsedColor_ = color;
        parsedSize_ = fontSize;
        parsedRich_ = richText;
        const int size = std::clamp(fontSize, 1, kMaxRichTextSize);
        if (richText) {
            lines_ = parseRichText(text, color, size);
        } else {
            lines_.clear();
            std::string_view rest(text);
            if (rest.size() > kMaxRichTextBytes) rest = rest.substr(0, kMaxRichTextBytes);
            for (;;) {
                const size_t cut = rest.find('\n');
                RichLine line;
                line.size = size;
                // An empty line keeps its size but gets no span: "a\n\nb" makes three lines, the
                // middle one without spans, and "a\n" makes two.
                if (cut != 0 && !rest.empty()) line.spans.push_back({std::string(rest.substr(0, cut)), color, size});
                lines_.push_back(std::move(line));
                if (cut == std::string_view::npos) break;
                rest.remove_prefix(cut + 1);
            }
        }
    }
    return lines_;
}

void Text::drawUi(const UiDraw& draw) {
    // A base colour without alpha hides the whole text, even spans that carry their own colour.
    if (text.empty() || color.a <= 0.0f) return;
    const ScreenQuad quad = draw.quadOf(gameObject());
    // Sizes follow the object's scale on screen, so scaled texts stay sharp; text
    // is drawn upright.
    const float ppu = draw.pixelsPerLocalUnit(gameObject());
    if (ppu <= 0.0f) return;
    const Vec2 box{quad.width(), quad.height()};
    const TextLayout layout =
        layoutText(lines(), ppu, box, alignment, lineSpacing, TextCache::shared(), FontLibrary::shared());
    RenderTarget& target = draw.target();
    for (const PlacedRun& run : layout.runs) {
        SDL_Texture* tex = target.textureOf(*run.picture);
        if (!tex) continue;
        // Set before every copy, because equal strings of one size share a cached picture whatever
        // their colour.
        SDL_SetTextureColorMod(tex, channel(run.color.r), channel(run.color.g), channel(run.color.b));
        SDL_SetTextureAlphaMod(tex, channel(run.color.a));
        // The offset leads from the rectangle's centre to the picture's top-left corner, and the
        // size is the picture's own, so nothing is rescaled: centre (400, 300) with offset (-50,
        // -10) starts at (350, 290).
        const SDL_FRect dst{quad.centre.x + run.offset.x, quad.centre.y + run.offset.y,
                            static_cast<float>(run.picture->pixelWidth()),
                            static_cast<float>(run.picture->pixelHeight())};
        copyPicture(target, run.picture, tex, PictureCopy::plain({0, 0, run.picture->pixelWidth(), run.picture->pixelHeight()}, dst));
    }
}
