#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/PictureCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SlicedPicture.h"

namespace {

// A 30 x 24 picture whose pixels all differ, some see-through, so a pixel from the
// wrong place or blended twice shows.
std::unique_ptr<Sprite> windowPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x) {
            const Uint32 a = (x * 3 + y) % 4 == 0 ? 0x60 : 0xFF;
            const Uint32 v = (a << 24) | (static_cast<Uint32>(x * 41 % 256) << 16) |
                             (static_cast<Uint32>(y * 67 % 256) << 8) | static_cast<Uint32>((x + y) * 23 % 256);
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
        }
    return std::make_unique<Sprite>("window", s, Vec2{30, 24}, SpriteRequest{});
}

// Corners of 8 x 6 kept, edges and the middle stretched over w x h at (x, y).
SlicedPicture::Pieces layout(int x, int y, int w, int h, int& count) {
    const int sx[4] = {0, 8, 22, 30}, sy[4] = {0, 6, 18, 24};
    const int dx[4] = {x, x + 8, x + w - 8, x + w}, dy[4] = {y, y + 6, y + h - 6, y + h};
    SlicedPicture::Pieces p{};
    count = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p[static_cast<size_t>(count++)] = {{sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]},
                                               {dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]}};
    return p;
}

struct Frame {
    SurfaceTarget target{160, 120};
    Frame() {
        for (int y = 0; y < 120; y += 10) {
            SDL_SetRenderDrawColor(target.renderer(), static_cast<Uint8>(y * 2), 120, 200 - y, 255);
            const SDL_Rect band{0, y, 160, 10};
            SDL_RenderFillRect(target.renderer(), &band);
        }
    }
    std::vector<Uint8> pixels() {
        SDL_RenderFlush(target.renderer());
        const SDL_Surface* s = target.surface();
        const auto* p = static_cast<const Uint8*>(s->pixels);
        return std::vector<Uint8>(p, p + s->pitch * s->h);
    }
};

void drawPieces(SurfaceTarget& target, const Sprite& picture, SDL_Texture* tex, const SlicedPicture::Pieces& pieces,
                int count) {
    for (int i = 0; i < count; ++i) {
        const auto& p = pieces[static_cast<size_t>(i)];
        copyPicture(target, &picture, tex,
                    PictureCopy::plain(p.src, {static_cast<float>(p.dst.x), static_cast<float>(p.dst.y),
                                               static_cast<float>(p.dst.w), static_cast<float>(p.dst.h)}));
    }
}

// A window drawn from its composed picture looks as its pieces drawn one by one:
// inside the frame, past its edges, tinted and faded. The renderer blends a
// stretched copy and a one-to-one copy with different rounding, so see-through
// pixels may be two levels apart; a pixel from the wrong place is far more.
TEST(SlicedPicture, AComposedWindowGivesThePiecesPixels) {
    struct Case {
        const char* what;
        int x, y, w, h;
        Uint8 red, alpha;
    };
    const Case cases[] = {
        {"inside the frame", 20, 15, 110, 80, 255, 255},
        {"past the left and top", -40, -20, 130, 90, 255, 255},
        {"past the right and bottom", 90, 70, 120, 100, 255, 255},
        {"tinted and faded", 10, 10, 140, 70, 90, 150},
    };
    const auto picture = windowPicture();
    for (const Case& k : cases) {
        Frame direct, composed;
        SlicedPicture sliced;
        int count = 0;
        const auto pieces = layout(k.x, k.y, k.w, k.h, count);
        SDL_Texture* d = direct.target.textureOf(*picture);
        SDL_Texture* c = composed.target.textureOf(*picture);
        for (SDL_Texture* t : {d, c}) {
            SDL_SetTextureColorMod(t, k.red, 255, 255);
            SDL_SetTextureAlphaMod(t, k.alpha);
        }
        // The first frame of a layout is drawn piece by piece; the next from the composed picture.
        EXPECT_FALSE(sliced.draw(composed.target, *picture, c, pieces, count)) << k.what;
        Frame again;
        SDL_Texture* a = again.target.textureOf(*picture);
        SDL_SetTextureColorMod(a, k.red, 255, 255);
        SDL_SetTextureAlphaMod(a, k.alpha);
        SlicedPicture second;
        EXPECT_FALSE(second.draw(again.target, *picture, a, pieces, count));
        ASSERT_TRUE(second.draw(again.target, *picture, a, pieces, count)) << k.what;
        drawPieces(direct.target, *picture, d, pieces, count);
        const auto want = direct.pixels(), got = again.pixels();
        int worst = 0;
        for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::abs(want[i] - got[i]));
        EXPECT_LE(worst, 2) << k.what;
    }
}

// The composed picture follows a window that moves and is made again when its
// shape or picture changes; a shape that changes every frame is drawn piece by piece.
TEST(SlicedPicture, TheComposedPictureFollowsTheLayout) {
    const auto picture = windowPicture();
    const auto other = windowPicture();
    Frame frame;
    SDL_Texture* tex = frame.target.textureOf(*picture);
    SDL_Texture* otherTex = frame.target.textureOf(*other);
    SlicedPicture sliced;
    const auto drawn = [&](const Sprite& p, SDL_Texture* t, int x, int y, int w, int h) {
        int count = 0;
        const auto pieces = layout(x, y, w, h, count);
        return sliced.draw(frame.target, p, t, pieces, count);
    };
    EXPECT_FALSE(drawn(*picture, tex, 10, 10, 100, 60));
    EXPECT_TRUE(drawn(*picture, tex, 10, 10, 100, 60));
    EXPECT_TRUE(drawn(*picture, tex, 30, 25, 100, 60)) << "moved";
    EXPECT_FALSE(drawn(*other, otherTex, 30, 25, 100, 60)) << "another picture";
    for (int grow = 0; grow < 5; ++grow) EXPECT_FALSE(drawn(*picture, tex, 10, 10, 100 + grow * 4, 60)) << "growing";
    // Small stretches are not worth a picture of their own.
    EXPECT_FALSE(drawn(*picture, tex, 10, 10, 30, 24));
    EXPECT_FALSE(drawn(*picture, tex, 10, 10, 30, 24));
}

}  // namespace
