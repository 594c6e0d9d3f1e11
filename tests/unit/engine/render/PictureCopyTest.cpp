#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"

namespace {

// A picture whose every pixel differs from its neighbours (and some are see-through),
// so a pixel taken from the wrong place shows.
std::unique_ptr<Sprite> patterned(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 a = (x + y) % 5 == 0 ? 0x80 : 0xFF;
            const Uint32 v = (a << 24) | (static_cast<Uint32>(x * 37 % 256) << 16) |
                             (static_cast<Uint32>(y * 53 % 256) << 8) | static_cast<Uint32>((x * y * 11) % 256);
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
        }
    return std::make_unique<Sprite>("patterned", s, Vec2{static_cast<float>(w), static_cast<float>(h)},
                                     SpriteRequest{});
}

std::vector<Uint8> pixelsOf(SurfaceTarget& t) {
    SDL_RenderFlush(t.renderer());
    const SDL_Surface* s = t.surface();
    const auto* p = static_cast<const Uint8*>(s->pixels);
    return std::vector<Uint8>(p, p + s->pitch * s->h);
}

struct Frame {
    SurfaceTarget target{64, 48};
    Frame() {
        // A backdrop that is not one colour, so blending shows too.
        for (int y = 0; y < 48; y += 8) {
            SDL_SetRenderDrawColor(target.renderer(), static_cast<Uint8>(y * 5), 90, 160, 255);
            const SDL_Rect band{0, y, 64, 8};
            SDL_RenderFillRect(target.renderer(), &band);
        }
    }
};

struct CopyCase {
    const char* what;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool turning = false;
    Uint8 alpha = 255;
    Uint8 red = 255;
    const SDL_Rect* clip = nullptr;
};

const SDL_Rect kClip{5, 7, 40, 30};

const CopyCase kCutCases[] = {
    {"grown, off the left and top", {0, 0, 13, 9}, {-37.6f, -20.2f, 130.4f, 77.9f}},
    {"grown, off the right and bottom", {0, 0, 13, 9}, {21.3f, 30.7f, 90.0f, 61.0f}},
    {"grown past every edge", {0, 0, 13, 9}, {-200.0f, -150.0f, 501.0f, 377.0f}},
    {"shrunk, off the left", {0, 0, 13, 9}, {-3.5f, 10.0f, 9.0f, 5.0f}},
    {"a part of the picture", {3, 2, 7, 5}, {-11.0f, -4.0f, 97.0f, 71.0f}},
    {"a source reaching past the picture", {5, 4, 20, 20}, {-30.0f, -30.0f, 200.0f, 150.0f}},
    {"mirrored left to right", {0, 0, 13, 9}, {-37.6f, -20.2f, 130.4f, 77.9f}, SDL_FLIP_HORIZONTAL, true},
    {"mirrored top to bottom", {0, 0, 13, 9}, {-37.6f, -20.2f, 130.4f, 77.9f}, SDL_FLIP_VERTICAL, true},
    {"mirrored both ways", {0, 0, 13, 9}, {20.0f, -20.0f, 130.0f, 77.0f},
     static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL), true},
    {"through the turning copy", {0, 0, 13, 9}, {-37.6f, -20.2f, 130.4f, 77.9f}, SDL_FLIP_NONE, true},
    {"faded and tinted", {0, 0, 13, 9}, {-37.6f, -20.2f, 130.4f, 77.9f}, SDL_FLIP_NONE, false, 120, 40},
    {"inside a clip rectangle", {0, 0, 13, 9}, {-37.6f, -20.2f, 130.4f, 77.9f}, SDL_FLIP_NONE, false, 255, 255,
     &kClip},
    {"mirrored inside a clip rectangle", {0, 0, 13, 9}, {-37.6f, -20.2f, 130.4f, 77.9f}, SDL_FLIP_HORIZONTAL,
     true, 200, 255, &kClip},
    {"inside the frame (handed over whole)", {0, 0, 13, 9}, {3.0f, 4.0f, 50.0f, 40.0f}},
    {"one to one, off the edge", {0, 0, 13, 9}, {-4.0f, 44.0f, 13.0f, 9.0f}},
    {"nowhere near the frame", {0, 0, 13, 9}, {300.0f, 300.0f, 50.0f, 50.0f}},
};

// Copies reaching past the frame give the pixels the renderer gives when handed
// the whole picture (which it scales at full size first): tried on a frame small
// enough for that to be cheap.
void expectCutCopiesMatchWholeOnes(const Sprite& picture) {
    for (const CopyCase& c : kCutCases) {
        Frame whole, cut;
        for (Frame* f : {&whole, &cut}) {
            SDL_Texture* t = f->target.textureOf(picture);
            ASSERT_NE(t, nullptr);
            SDL_SetTextureAlphaMod(t, c.alpha);
            SDL_SetTextureColorMod(t, c.red, 255, 255);
            SDL_RenderSetClipRect(f->target.renderer(), c.clip);
        }
        SDL_Texture* t = whole.target.textureOf(picture);
        if (c.turning || c.flip != SDL_FLIP_NONE)
            SDL_RenderCopyExF(whole.target.renderer(), t, &c.src, &c.dst, 0.0, nullptr, c.flip);
        else
            SDL_RenderCopyF(whole.target.renderer(), t, &c.src, &c.dst);

        PictureCopy copy = PictureCopy::plain(c.src, c.dst);
        copy.flip = c.flip;
        copy.turningCopy = c.turning;
        copyPicture(cut.target, &picture, cut.target.textureOf(picture), copy);
        EXPECT_TRUE(pixelsOf(whole.target) == pixelsOf(cut.target)) << c.what;
    }
}

TEST(PictureCopy, CutCopiesGiveTheWholeCopysPixels) { expectCutCopiesMatchWholeOnes(*patterned(13, 9)); }

// A big SVG picture that handed its pixels to its texture: the cut copy reads the
// texture, the same pixels, without rasterising the picture again for every copy.
TEST(PictureCopy, AHandedOverPictureIsCutFromItsTexture) {
    // Every pixel the cases read differs from its neighbours; the rest only makes it big.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"140\" height=\"130\">"
                      "<rect width=\"140\" height=\"130\" fill=\"#306090\"/>";
    const char* hex = "0123456789abcdef";
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x)
            svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                   "\" width=\"1\" height=\"1\" fill=\"#" + hex[(x * 7 + y) % 16] + "0" + hex[(x + y * 3) % 16] + "0" +
                   hex[(x * y) % 16] + "8\" fill-opacity=\"" + ((x + y) % 5 == 0 ? "0.5" : "1") + "\"/>";
    svg += "</svg>";
    const Sprite picture("handed", std::vector<char>(svg.begin(), svg.end()), 140, 130, Vec2{140, 130},
                         SpriteRequest{});
    SurfaceTarget first(8, 8);
    ASSERT_NE(first.textureOf(picture), nullptr);
    ASSERT_EQ(picture.heldPixels(), nullptr) << "140 x 130 is big enough to hand its pixels over";
    EXPECT_EQ(picture.pixelWidth(), 140);
    EXPECT_TRUE(picture.rasterised()) << "a frame's rasterising pass must not make it again";
    // Each frame below is a new target, whose texture rasterises the picture once more.
    int readOwnPixels = 0;
    setPictureCopyObserver([&](const SDL_Rect&, const SDL_FRect&, bool) { readOwnPixels += picture.heldPixels() != nullptr; });
    expectCutCopiesMatchWholeOnes(picture);
    setPictureCopyObserver(nullptr);
    EXPECT_EQ(readOwnPixels, 0) << "rasterised again to be copied";
    EXPECT_EQ(picture.heldPixels(), nullptr);
}

// Turned or smoothly scaled copies are handed over as the part of the source that
// can be seen, placed to within a pixel: nearly every pixel matches the whole copy.
TEST(PictureCopy, TurnedCutCopiesLookLikeTheWholeCopy) {
    struct Turned {
        const char* what;
        double angle;
        SDL_ScaleMode mode;
        SDL_RendererFlip flip;
    };
    const Turned cases[] = {
        {"turned 30 degrees", 30.0, SDL_ScaleModeNearest, SDL_FLIP_NONE},
        {"turned -75 degrees and mirrored", -75.0, SDL_ScaleModeNearest, SDL_FLIP_HORIZONTAL},
        {"a quarter turn", 90.0, SDL_ScaleModeNearest, SDL_FLIP_VERTICAL},
        {"smoothly scaled", 0.0, SDL_ScaleModeLinear, SDL_FLIP_NONE},
    };
    const auto picture = patterned(13, 9);
    const SDL_Rect src{0, 0, 13, 9};
    const SDL_FRect dst{-37.0f, -20.0f, 130.0f, 90.0f};
    for (const Turned& c : cases) {
        Frame whole, cut;
        for (Frame* f : {&whole, &cut})
            SDL_SetTextureScaleMode(f->target.textureOf(*picture), c.mode);
        SDL_RenderCopyExF(whole.target.renderer(), whole.target.textureOf(*picture), &src, &dst, c.angle, nullptr,
                          c.flip);
        PictureCopy copy = PictureCopy::plain(src, dst);
        copy.angle = c.angle;
        copy.flip = c.flip;
        copy.turningCopy = true;
        copyPicture(cut.target, picture.get(), cut.target.textureOf(*picture), copy);
        const auto a = pixelsOf(whole.target), b = pixelsOf(cut.target);
        int differ = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4)
            if (std::abs(a[i] - b[i]) > 8 || std::abs(a[i + 1] - b[i + 1]) > 8 || std::abs(a[i + 2] - b[i + 2]) > 8)
                ++differ;
        EXPECT_LT(differ, 64 * 48 / 10) << c.what << ": " << differ << " pixels differ";
    }
}

struct Handed {
    SDL_Rect src;
    SDL_FRect dst;
    bool scratch;
};

// What the opening's light does: a 300 x 210 picture grown 128 times. Nothing the
// renderer gets reaches past the frame, turned or not, so no temporary can be
// larger than the frame.
TEST(PictureCopy, AHugeCopyReachesTheRendererCutToTheFrame) {
    const auto picture = patterned(300, 210);
    const SDL_FRect huge{-18786.0f, -13100.0f, 38400.0f, 26880.0f};
    const double angles[] = {0.0, 0.0, 17.0, 90.0};
    const bool linear[] = {false, true, false, false};
    for (int k = 0; k < 4; ++k) {
        SurfaceTarget target(828, 1475);
        std::vector<Handed> handed;
        setPictureCopyObserver([&](const SDL_Rect& s, const SDL_FRect& d, bool scratch) { handed.push_back({s, d, scratch}); });
        SDL_Texture* t = target.textureOf(*picture);
        SDL_SetTextureScaleMode(t, linear[k] ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        PictureCopy copy = PictureCopy::plain({0, 0, 300, 210}, huge);
        copy.angle = angles[k];
        copy.turningCopy = true;
        copyPicture(target, picture.get(), t, copy);
        setPictureCopyObserver(nullptr);
        ASSERT_EQ(handed.size(), 1u) << "case " << k;
        const Handed& h = handed[0];
        const std::string what = "case " + std::to_string(k) + ": handed " + std::to_string(h.dst.x) + "," +
                                 std::to_string(h.dst.y) + " " + std::to_string(h.dst.w) + "x" + std::to_string(h.dst.h);
        if (angles[k] == 0.0 && !linear[k]) {
            // Made here at the frame's size and copied one to one.
            EXPECT_TRUE(h.scratch) << what;
            EXPECT_TRUE(h.dst.x == 0 && h.dst.y == 0 && h.dst.w == 828 && h.dst.h == 1475) << what;
        } else {
            // The part of the source that can land in the frame, with a pixel's margin
            // (128 frame pixels here) for the turn and the filter.
            EXPECT_FALSE(h.scratch) << what;
            EXPECT_LT(h.dst.w * h.dst.h, 4.0f * 828 * 1475) << what;
            EXPECT_LT(h.src.w * h.src.h, 300 * 210 / 4) << what;
        }
    }
}

// The centre of a grown picture shows the picture's centre pixel.
TEST(PictureCopy, AHugeCopyShowsTheRightPixels) {
    const auto picture = patterned(300, 210);
    SurfaceTarget target(828, 1475);
    SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target.renderer());
    // 128 target pixels per picture pixel; picture pixel (150, 105) covers the frame's
    // pixels from (0, 0) to (127, 127).
    const SDL_FRect huge{-150.0f * 128, -105.0f * 128, 300.0f * 128, 210.0f * 128};
    copyPicture(target, picture.get(), target.textureOf(*picture), PictureCopy::plain({0, 0, 300, 210}, huge));
    SDL_RenderFlush(target.renderer());
    const SDL_Surface* shown = target.surface();
    const SDL_Surface* own = picture->surface();
    const auto at = [](const SDL_Surface* s, int x, int y) {
        Uint32 v;
        std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        return v;
    };
    for (auto [px, py, sx, sy] : {std::array<int, 4>{0, 0, 150, 105}, {127, 127, 150, 105}, {128, 0, 151, 105},
                                  {0, 128, 150, 106}, {827, 1474, 156, 116}}) {
        const Uint32 want = at(own, sx, sy);
        if ((want >> 24) != 0xFF) continue;  // see-through pixels blend with the black
        EXPECT_EQ(at(shown, px, py) & 0xFFFFFF, want & 0xFFFFFF) << px << "," << py;
    }
}

}  // namespace
