/*
 * Draws a sprite or a plain colour over an object's screen rectangle, in one piece or cut into a
 * grid when a border is set. rasterSize decides for both passes where the picture lands and how
 * large it is rasterised: prepareUi uses the answer to hand the picture over for rasterising
 * ahead, and drawUi to fetch and copy it. The tint travels on the texture itself, set by
 * textureFor before the copy, and the composed copy of a sliced picture reads it from there.
 */
#include "engine/ui/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/PictureCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

// Reads a border from four numbers. out is written only after all four pass, so a failed read
// leaves it as it was.
template <>
struct FieldCodec<SliceBorder> {
    static bool read(const nlohmann::json& j, SliceBorder& out, LoadContext&, std::string& err) {
        float v[4] = {0, 0, 0, 0};
        if (!fieldcodec_detail::floats(j, v, 4, 4, err)) {
            err = "expected [left, bottom, right, top]";
            return false;
        }
        // The negated test also turns away NaN, for which both comparisons are false.
        for (float x : v)
            if (!(x >= 0.0f && x <= 4096.0f)) {
                err = "border widths are 0 to 4096";
                return false;
            }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

namespace {
// Built during static initialisation. The cast is needed because color is inherited, so
// &Image::color alone is a pointer to a member of the base class.
const auto registration = ComponentType<Image>("Image")
                              .field("sprite", &Image::sprite)
                              .field("color", static_cast<Color Image::*>(&Image::color))
                              .field("preserveAspect", &Image::preserveAspect)
                              .field("border", &Image::border);

// Clamps first, so values outside 0 to 1 can't wrap in the byte; 0.5 gives 127.5, rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void Image::onDisable() { sliced_.release(); }

void Image::setNativeSize() {
    if (sprite) setRectSize(gameObject(), sprite->nativeSize());
}

const Sprite* Image::pictureFor(int pixelWidth, int pixelHeight) {
    if (!sprite || !gameObject().world()) return sprite;
    return raster_.pick(*gameObject().world(), *sprite, pixelWidth, pixelHeight, true, SpriteCache::kMaxRasterSide);
}

// picture is also an output: when tinted_ supplies a picture with the colour already in it, that
// one replaces the caller's and the tint drops to white, or the colour would be applied twice.
// Callers must read the picture's size after this call.
SDL_Texture* Image::textureFor(const UiDraw& draw, const Sprite*& picture) {
    if (!picture) return nullptr;
    SDL_Color tint{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    if (const Sprite* plain = tinted_.pick(draw.target(), *picture, tint)) {
        picture = plain;
        tint = {255, 255, 255, 255};
    }
    SDL_Texture* tex = draw.target().textureOf(*picture);
    if (!tex) return nullptr;
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    return tex;
}

bool Image::rasterSize(const UiDraw& draw, ScreenQuad& quad, bool& sliced, int& width, int& height) const {
    if (color.a <= 0.0f || !sprite) return false;
    quad = draw.quadOf(gameObject());
    if (quad.width() < 0.5f || quad.height() < 0.5f) return false;
    const Vec3 own = gameObject().localScale();
    // Slicing needs an upright rectangle, as the pieces are plain SDL_Rects; a turned one is drawn
    // as a single stretched picture.
    sliced = border.any() && quad.halfX.y == 0.0f && quad.halfY.x == 0.0f;
    if (sliced) {
        const Vec2 native = sprite->nativeSize();
        if (native.x <= 0 || native.y <= 0) return false;
        // Picture pixels per canvas unit of this object, without its animated scale.
        const float unit = draw.pixelsPerLocalUnit(gameObject()) / std::max(1e-6f, std::abs(own.y));
        // The whole picture is rasterised at the border's scale, not at the rectangle's size:
        // native width 64, 0.6 pixels per local unit and own scale 0.5 give unit 1.2 and 77
        // pixels.
        width = static_cast<int>(std::lround(native.x * unit));
        height = static_cast<int>(std::lround(native.y * unit));
        return true;
    }
    if (preserveAspect && sprite->nativeSize().x > 0 && sprite->nativeSize().y > 0) {
        const float want = sprite->nativeSize().x / sprite->nativeSize().y;
        const float have = quad.width() / quad.height();
        // Shrinks the side that is too long: a 100 x 50 picture in a 300 x 100 quad has want 2 and
        // have 3, so the width becomes 300 * 2/3 = 200.
        if (have > want)
            quad.halfX = quad.halfX * (want / have);
        else
            quad.halfY = quad.halfY * (have / want);
    }
    // Rasterised at the rectangle's size on screen without the object's own
    // animated scale, which only stretches the picture.
    const float sx = own.x != 0.0f ? std::abs(quad.width() / own.x) : quad.width();
    const float sy = own.y != 0.0f ? std::abs(quad.height() / own.y) : quad.height();
    width = static_cast<int>(std::lround(sx));
    height = static_cast<int>(std::lround(sy));
    return true;
}

void Image::prepareUi(const UiDraw& draw, std::vector<const Sprite*>& pictures) {
    ScreenQuad quad;
    bool sliced = false;
    int w = 0, h = 0;
    if (!gameObject().world() || !rasterSize(draw, quad, sliced, w, h)) return;
    // The arguments must match those in pictureFor, so that the picture readied here is the one
    // drawUi picks.
    pictures.push_back(raster_.peek(*gameObject().world(), *sprite, w, h, true, SpriteCache::kMaxRasterSide));
}

void Image::drawUi(const UiDraw& draw) {
    ScreenQuad quad;
    bool sliced = false;
    int rw = 0, rh = 0;
    // False also covers a sprite that is invisible or too small; only a missing sprite falls back
    // to the plain rectangle.
    if (!rasterSize(draw, quad, sliced, rw, rh)) {
        if (color.a > 0.0f && !sprite) {
            const ScreenQuad plain = draw.quadOf(gameObject());
            if (plain.width() >= 0.5f && plain.height() >= 0.5f) draw.fillQuad(plain, color);
        }
        return;
    }
    if (sliced) {
        drawSliced(draw, quad, rw, rh);
        return;
    }
    const Sprite* picture = pictureFor(rw, rh);
    SDL_Texture* tex = textureFor(draw, picture);
    if (!tex) return;
    const float w = quad.width(), h = quad.height();
    SDL_FRect dst{quad.centre.x - w * 0.5f, quad.centre.y - h * 0.5f, w, h};
    const int pw = picture->pixelWidth(), ph = picture->pixelHeight();
    if (quad.halfX.y == 0.0f && quad.halfY.x == 0.0f && std::lround(w) == pw && std::lround(h) == ph) {
        // Drawn at the size shown: placed on whole pixels and copied one to one.
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(pw), static_cast<float>(ph)};
    }
    PictureCopy copy;
    copy.src = {0, 0, picture->pixelWidth(), picture->pixelHeight()};
    copy.dst = dst;
    copy.angle = quad.angleDegrees();
    // One flip serves both kinds of mirror, since a left-right mirror equals an up-down flip plus
    // a half turn.
    copy.flip = quad.mirrored() ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    copy.turningCopy = true;
    copyPicture(draw.target(), picture, tex, copy);
}

void Image::drawSliced(const UiDraw& draw, const ScreenQuad& quad, int rasterWidth, int rasterHeight) {
    const Vec2 native = sprite->nativeSize();
    const Vec3 own = gameObject().localScale();
    const float unit = draw.pixelsPerLocalUnit(gameObject()) / std::max(1e-6f, std::abs(own.y));
    const Sprite* picture = pictureFor(rasterWidth, rasterHeight);
    SDL_Texture* tex = textureFor(draw, picture);
    if (!tex) return;

    const float pw = static_cast<float>(picture->pixelWidth()), ph = static_cast<float>(picture->pixelHeight());
    const float sx = pw / native.x, sy = ph / native.y;  // picture pixels per native pixel
    const Rect b = quad.bounds();
    // Edges on screen at the object's scale, shrunk together when the rectangle is
    // smaller than its two borders.
    const float kx = std::abs(own.x) > 0 ? unit * std::abs(own.x) : unit;
    // The object's own scale, divided out of unit, comes back here: unit 1.2 at own scale 0.5
    // draws a border of 20 as 12 pixels.
    const float ky = std::abs(own.y) > 0 ? unit * std::abs(own.y) : unit;
    float l = border.left * kx, r = border.right * kx, t = border.top * ky, bo = border.bottom * ky;
    // Left 30 and right 10 in a width of 20 shrink by 0.5 to 15 and 5, which leaves the middle
    // column empty.
    if (l + r > b.width && l + r > 0) {
        const float f = b.width / (l + r);
        l *= f;
        r *= f;
    }
    if (t + bo > b.height && t + bo > 0) {
        const float f = b.height / (t + bo);
        t *= f;
        bo *= f;
    }
    const float srcX[4] = {0, border.left * sx, pw - border.right * sx, pw};
    // Rows run downward, so the top border comes first.
    const float srcY[4] = {0, border.top * sy, ph - border.bottom * sy, ph};
    // The renderer puts a copy's corner and size on whole pixels each cut toward
    // zero, so pieces placed between pixels leave a one-pixel seam where they meet:
    // the piece edges go on whole pixels here and each piece runs to the next one.
    const float dstX[4] = {std::round(b.x), std::round(b.x + l), std::round(b.x + b.width - r),
                           std::round(b.x + b.width)};
    const float dstY[4] = {std::round(b.y), std::round(b.y + t), std::round(b.y + b.height - bo),
                           std::round(b.y + b.height)};
    SlicedPicture::Pieces pieces{};
    int count = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{static_cast<int>(std::lround(srcX[col])), static_cast<int>(std::lround(srcY[row])),
                               static_cast<int>(std::lround(srcX[col + 1] - srcX[col])),
                               static_cast<int>(std::lround(srcY[row + 1] - srcY[row]))};
            const SDL_Rect dst{static_cast<int>(dstX[col]), static_cast<int>(dstY[row]),
                               static_cast<int>(dstX[col + 1] - dstX[col]), static_cast<int>(dstY[row + 1] - dstY[row])};
            // Empty cells, as from a zero border, are dropped, and count packs the rest at the
            // front of pieces.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            pieces[static_cast<size_t>(count++)] = {src, dst};
        }
    // False means no composed copy was drawn, so the pieces are copied one by one.
    if (sliced_.draw(draw.target(), *picture, tex, pieces, count)) return;
    for (int i = 0; i < count; ++i) {
        const SlicedPicture::Piece& p = pieces[static_cast<size_t>(i)];
        copyPicture(draw.target(), picture, tex,
                    PictureCopy::plain(p.src, {static_cast<float>(p.dst.x), static_cast<float>(p.dst.y),
                                               static_cast<float>(p.dst.w), static_cast<float>(p.dst.h)}));
    }
}
