/*
 * Checks how pictures are loaded, kept, rasterised and let go, and how scene data turns into
 * sprites. A load gives a sprite whose size is known at once; an SVG's pixels come later, when its
 * surface or a target's texture is asked for. Sprite::tick moves time on, and releaseIdle frees
 * the pixels and textures of SVGs left undrawn long enough, after which the next use rasterises
 * them again. The other tests feed paths, SVG headers and component JSON straight to the functions
 * that read them. Test files are written to a temporary content folder first, so each case
 * controls exactly what the loader finds.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "RenderFixture.h"
#include "TempContent.h"

namespace {

// The cache is a member rather than SpriteCache::shared(), and gtest builds a new fixture for each
// test, so hits, misses and size count from zero whatever ran before.
struct SpriteCacheTest : RenderFixture {
    TempContent content;
    SpriteCache cache;
    std::string error;

    // A null result means the load was refused, with the reason left in error; that is why the
    // assertions after a load print it.
    Sprite* load(const std::string& path, SpriteRequest request = {}) {
        return cache.load(content.root(), path, request, error);
    }
};

// A repeated path with an equal request must give back the same pointer, one miss and then one
// hit. The world size is the native size over the default 100 pixels per unit: 40 x 20 gives 0.4 x
// 0.2.
TEST_F(SpriteCacheTest, SamePictureAndRequestIsLoadedOnce) {
    const std::string path = content.solidSvg("box", "#ff0000", 40, 20);
    Sprite* first = load(path);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(load(path), first);
    EXPECT_EQ(cache.hits(), 1);
    EXPECT_EQ(cache.misses(), 1);
    EXPECT_EQ(first->nativeSize(), (Vec2{40, 20}));
    EXPECT_EQ(first->pixelWidth(), 40);
    EXPECT_EQ(first->worldSize(), (Vec2{0.4f, 0.2f}));

    // Another raster size is another sprite, with the same native size.
    SpriteRequest big;
    // With only the width given, the height follows the native shape: 160 * 20 / 40 = 80. The
    // request is part of the cache key, so the first sprite stays as it was and the cache then
    // holds two.
    big.rasterWidth = 160;
    Sprite* sharp = load(path, big);
    ASSERT_NE(sharp, nullptr) << error;
    EXPECT_NE(sharp, first);
    EXPECT_EQ(sharp->pixelWidth(), 160);
    EXPECT_EQ(sharp->pixelHeight(), 80);
    EXPECT_EQ(sharp->nativeSize(), (Vec2{40, 20}));
    EXPECT_EQ(cache.size(), 2u);
}

// Scenes name many pictures that are drawn at another size or not at once: an SVG
// is rasterised when its pixels are first asked for, at the size asked, and once.
TEST_F(SpriteCacheTest, SvgPixelsAreMadeWhenFirstNeeded) {
    struct Case {
        int rasterWidth, rasterHeight, wantWidth, wantHeight;
    };
    // Zero means "not given". Neither side gives the native 40 x 20, one side scales the other
    // (height 10 gives width 10 * 40 / 20 = 20), and two sides are taken as they are, even when 33
    // x 7 breaks the shape.
    const Case cases[] = {{0, 0, 40, 20}, {160, 0, 160, 80}, {0, 10, 20, 10}, {33, 7, 33, 7}};
    const std::string path = content.solidSvg("lazy", "#ff0000", 40, 20);
    for (const Case& k : cases) {
        SpriteRequest r;
        r.rasterWidth = k.rasterWidth;
        r.rasterHeight = k.rasterHeight;
        Sprite* s = load(path, r);
        ASSERT_NE(s, nullptr) << error;
        // This must be checked before surface() is called below, as that call is what makes the
        // pixels.
        EXPECT_FALSE(s->rasterised()) << "loading does not rasterise";
        EXPECT_EQ(s->pixelWidth(), k.wantWidth) << "the size is known before the pixels";
        EXPECT_EQ(s->pixelHeight(), k.wantHeight);
        SDL_Surface* pixels = s->surface();
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(s->rasterised());
        EXPECT_EQ(pixels->w, k.wantWidth);
        EXPECT_EQ(pixels->h, k.wantHeight);
        EXPECT_EQ(s->surface(), pixels) << "rasterised once";
        Uint8 red = 0, green = 0, blue = 0, alpha = 0;
        // The picture is one solid colour, so its first pixel stands for the rest; alpha 255 shows
        // the fill reaches the very corner.
        SDL_GetRGBA(static_cast<const Uint32*>(pixels->pixels)[0], pixels->format, &red, &green, &blue, &alpha);
        EXPECT_EQ(red, 255);
        EXPECT_EQ(alpha, 255);
    }
}

// Pictures rasterised together on several threads come out as they do one by one;
// repeats, nulls and pictures already rasterised are fine in the list.
TEST_F(SpriteCacheTest, PicturesRasterisedTogetherMatchOneByOne) {
    const std::string paths[] = {content.solidSvg("a", "#ff0000", 40, 20), content.solidSvg("b", "#00ff00", 64, 64),
                                 "art/c.svg"};
    content.write("art/c.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"30\"><circle cx=\"25\" cy=\"15\" "
                  "r=\"12\" fill=\"#3366cc\" stroke=\"#ffffff\" stroke-width=\"3\"/></svg>");
    // The last two sizes pass the 256 * 1024 = 262144 pixels at which the comparison below allows
    // for bands: 828 x 1475 is 1221300 and 700 x 400 is 280000. The others, down to a single
    // pixel, stay under it.
    const int sizes[][2] = {{0, 0}, {120, 70}, {33, 7}, {1, 1}, {300, 200}, {828, 1475}, {700, 400}};
    // A second cache is needed for the comparison: the same cache would answer an equal request
    // with the same sprite, and each picture would be compared with itself.
    SpriteCache alone;
    std::vector<const Sprite*> together, oneByOne;
    for (const std::string& path : paths)
        for (const auto& size : sizes) {
            SpriteRequest r;
            r.rasterWidth = size[0];
            r.rasterHeight = size[1];
            together.push_back(load(path, r));
            oneByOne.push_back(alone.load(content.root(), path, r, error));
            ASSERT_NE(together.back(), nullptr) << error;
        }
    ASSERT_NE(together[1]->surface(), nullptr);  // one already done
    std::vector<const Sprite*> list = together;
    // Index 3 is the first picture at 1 x 1, so that sprite is in the list twice.
    list.push_back(together[3]);
    list.push_back(nullptr);
    Sprite::rasteriseTogether(list);
    for (size_t i = 0; i < together.size(); ++i) {
        ASSERT_TRUE(together[i]->rasterised()) << i;
        const SDL_Surface* a = together[i]->surface();
        // These sprites were only loaded so far, so each is rasterised here on its own, by this
        // call.
        const SDL_Surface* b = oneByOne[i]->surface();
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        // Large pictures are rasterised in bands of rows: only their anti-aliased edges
        // may come out a little apart (a misplaced or missing band differs everywhere).
        const bool banded = static_cast<long>(a->w) * a->h >= 256 * 1024;
        int worst = 0;
        long differ = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                // Rows are reached through the pitch, not the width, because SDL may pad the end
                // of a row.
                const Uint32 p = static_cast<const Uint32*>(static_cast<const void*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch))[x];
                const Uint32 q = static_cast<const Uint32*>(static_cast<const void*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch))[x];
                if (p == q) continue;
                ++differ;
                // Compares the four 8-bit channels one at a time, so the worst difference is per
                // channel and does not depend on their order in the pixel.
                for (int k = 0; k < 32; k += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((p >> k) & 0xff) - static_cast<int>((q >> k) & 0xff)));
            }
        // Small pictures must match exactly; banded ones may be off by 24 of 255 in a channel.
        EXPECT_LE(worst, banded ? 24 : 0) << "picture " << i;
        // At most one pixel in 200 may differ, which is 1400 for 700 x 400. A band in the wrong
        // place would exceed this even if its colours were close.
        EXPECT_LE(differ, static_cast<long>(a->w) * a->h / 200) << "picture " << i;
    }
}

// Textures belong to the target and not to the sprite: asking the same target twice gives the same
// texture, while a second target makes and counts its own.
TEST_F(SpriteCacheTest, TexturesAreMadeOncePerTarget) {
    Sprite* s = load(content.solidSvg("t", "#00ff00"));
    ASSERT_NE(s, nullptr);
    SurfaceTarget a(10, 10), b(10, 10);
    SDL_Texture* ta = a.textureOf(*s);
    ASSERT_NE(ta, nullptr);
    EXPECT_EQ(a.textureOf(*s), ta);
    EXPECT_EQ(a.textureCount(), 1u);
    EXPECT_NE(b.textureOf(*s), nullptr);
    EXPECT_EQ(b.textureCount(), 1u);
}

// Pictures left undrawn give their pixels and textures back; drawn again, the SVG is
// rasterised anew to the same pixels. Pictures in use and PNGs keep theirs.
TEST_F(SpriteCacheTest, IdlePicturesLetTheirPixelsGoAndComeBackTheSame) {
    Sprite* idle = load(content.solidSvg("idle", "#3060c0", 40, 20));
    Sprite* used = load(content.solidSvg("used", "#c06030", 40, 20));
    SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(p, nullptr, SDL_MapRGBA(p->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(p, (content.root() / "art/idle.png").c_str()), 0);
    SDL_FreeSurface(p);
    Sprite* png = load("art/idle.png");
    ASSERT_TRUE(idle && used && png) << error;
    SurfaceTarget target(10, 10);
    ASSERT_NE(target.textureOf(*idle), nullptr);
    ASSERT_NE(target.textureOf(*png), nullptr);
    // The bytes are copied, since the surface itself is freed by the release below. The size, 40 *
    // 20 * 4 = 3200, takes the rows to be unpadded.
    const std::vector<uint8_t> before(static_cast<const uint8_t*>(idle->surface()->pixels),
                                      static_cast<const uint8_t*>(idle->surface()->pixels) + 40 * 20 * 4);
    // Only the used picture is drawn after each tick. The SVG and the PNG were last touched before
    // the loop, so both are 99 ticks idle at its end.
    for (int f = 0; f < 99; ++f) {
        Sprite::tick();
        target.textureOf(*used);
    }
    EXPECT_EQ(cache.releaseIdle(100), 0u) << "not idle long enough";
    Sprite::tick();
    // The hundredth tick reaches the limit, which is inclusive. Only the idle SVG's 3200 bytes are
    // counted: the used one was drawn a tick ago, and the PNG is just as idle but is kept.
    EXPECT_EQ(cache.releaseIdle(100), 40u * 20u * 4u);
    EXPECT_FALSE(idle->rasterised());
    EXPECT_TRUE(used->rasterised());
    EXPECT_TRUE(png->rasterised());
    EXPECT_EQ(target.textureCount(), 2u) << "the idle SVG's texture went with its pixels";
    EXPECT_EQ(idle->pixelWidth(), 40) << "still known before it is rasterised again";
    ASSERT_NE(target.textureOf(*idle), nullptr);
    ASSERT_NE(idle->surface(), nullptr);
    EXPECT_EQ(std::memcmp(idle->surface()->pixels, before.data(), before.size()), 0);
}

// A big SVG keeps one copy of its pixels once drawn: its texture's. Read again, it is
// rasterised again to the same pixels; let go when idle, its textures go too. Small
// pictures and PNGs (which cannot be made again) keep theirs.
TEST_F(SpriteCacheTest, BigPicturesHandTheirPixelsToTheirTexture) {
    Sprite* big = load(content.solidSvg("big", "#3060c0", 200, 100));
    Sprite* small = load(content.solidSvg("small", "#c06030", 40, 20));
    ASSERT_TRUE(big && small) << error;
    // Must come before the first textureOf, which takes the big picture's pixels away from the
    // sprite.
    const std::vector<uint8_t> before(static_cast<const uint8_t*>(big->surface()->pixels),
                                      static_cast<const uint8_t*>(big->surface()->pixels) + 200 * 100 * 4);
    SurfaceTarget target(10, 10), other(10, 10);
    ASSERT_NE(target.textureOf(*big), nullptr);
    ASSERT_NE(target.textureOf(*small), nullptr);
    // No pixels are held in the sprite, yet it still counts as rasterised because the texture has
    // them.
    EXPECT_EQ(big->heldPixels(), nullptr);
    EXPECT_TRUE(big->rasterised());
    EXPECT_EQ(big->pixelWidth(), 200);
    EXPECT_EQ(big->pixelHeight(), 100);
    EXPECT_NE(small->heldPixels(), nullptr);

    ASSERT_NE(other.textureOf(*big), nullptr) << "another target rasterises it again for its texture";
    ASSERT_NE(big->surface(), nullptr);
    EXPECT_EQ(std::memcmp(big->surface()->pixels, before.data(), before.size()), 0);

    // Drawing it again marks it as used, so its idle time starts here; the 101 ticks that follow
    // take it past the limit of 100. The small one is drawn after them and stays.
    ASSERT_NE(target.textureOf(*big), nullptr);
    for (int f = 0; f < 101; ++f) Sprite::tick();
    target.textureOf(*small);
    // The 200 * 100 * 4 = 80000 bytes are counted once, although two targets each held a texture
    // of the picture.
    EXPECT_EQ(cache.releaseIdle(100, 64 * 1024), 200u * 100u * 4u);
    EXPECT_FALSE(big->rasterised());
    // What is left on this target is the small picture's texture; the other target had drawn only
    // the big one.
    EXPECT_EQ(target.textureCount(), 1u);
    EXPECT_EQ(other.textureCount(), 0u);
    EXPECT_EQ(cache.releaseIdle(100, 64 * 1024), 0u) << "let go once";
    ASSERT_NE(target.textureOf(*big), nullptr) << "drawn again after it was let go";
    EXPECT_EQ(big->heldPixels(), nullptr);
}

// A PNG has no declared size to scale from, so its native size is its pixel count, here 12 x 7.
TEST_F(SpriteCacheTest, PngPicturesLoadAtTheirPixelSize) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, (content.root() / "art/p.png").c_str()), 0);
    SDL_FreeSurface(s);
    Sprite* p = load("art/p.png");
    ASSERT_NE(p, nullptr) << error;
    EXPECT_EQ(p->nativeSize(), (Vec2{12, 7}));
    EXPECT_EQ(p->pixelHeight(), 7);
}

TEST_F(SpriteCacheTest, HostilePicturesAreRefusedWithAReason) {
    // PNG header claiming 100000 x 100000 pixels.
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR", 8) +
                      std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00\x00\x00", 13);
    // The header's pieces are built with explicit lengths because they hold zero bytes, which
    // would end a plain C string. A failed decode would give null as well, so the error text is
    // checked to show that the claimed size was the reason.
    content.write("art/huge.png", png);
    EXPECT_EQ(load("art/huge.png"), nullptr);
    EXPECT_NE(error.find("size"), std::string::npos) << error;

    // One side that is too long is enough. The area, 100000 x 10 = 1000000 pixels, is less than
    // the 828 x 1475 raster asked for in another test.
    content.write("art/huge.svg", "<svg width=\"100000\" height=\"10\"></svg>");
    EXPECT_EQ(load("art/huge.svg"), nullptr);
    EXPECT_NE(error.find("size"), std::string::npos) << error;

    // With no width, height or viewBox there is nothing to take a native size from.
    content.write("art/sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>");
    EXPECT_EQ(load("art/sizeless.svg"), nullptr);
    content.write("art/text.svg", "just text");
    EXPECT_EQ(load("art/text.svg"), nullptr);
    // The right PNG signature alone does not make a picture: what follows has to decode.
    content.write("art/garbage.png", "\x89PNG\r\n\x1a\n but then nothing a decoder wants ....");
    EXPECT_EQ(load("art/garbage.png"), nullptr);
}

TEST_F(SpriteCacheTest, AMissingFileIsReportedAndRemembered) {
    EXPECT_EQ(load("art/none.svg"), nullptr);
    EXPECT_NE(error.find("art/none.svg"), std::string::npos);
    const std::string first = error;
    content.solidSvg("none", "#ffffff");  // appearing later does not matter: the answer is kept
    EXPECT_EQ(load("art/none.svg"), nullptr);
    EXPECT_EQ(error, first);
    // One miss for two loads: the failure is kept in the cache like a picture, so the file is not
    // looked for again.
    EXPECT_EQ(cache.misses(), 1);
}

// None of these files exists, so the answer comes from the text of the path. The extension may be
// in capitals, a path may not climb out after first going down, and "art/svg" fails for having no
// extension.
TEST(PicturePathTest, OnlyRelativePicturePathsInsideTheContentFolder) {
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {{"art/ui/window.svg", true}, {"art/a.PNG", true},     {"../secret.svg", false},
                 {"art/../../x.svg", false},  {"/etc/x.svg", false},   {"art/notes.txt", false},
                 {"", false},                 {"art/svg", false}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(isSafePicturePath(c.path, error), c.ok) << c.path;
    }
    std::string error;
    // The extension is fine here; the 604 characters are too many.
    EXPECT_FALSE(isSafePicturePath(std::string(600, 'a') + ".svg", error));
}

// Width and height come first, and the viewBox fills in what they lack: width 100 with a 50 x 25
// box gives 100 * 25 / 50 = 50 for the height. Lengths in cm are not used, so that case falls back
// to its box, 8 x 4. Look-alike names such as svgfoo and strokewidth do not count, and a negative
// width or a tag that never closes gives no size.
TEST(SvgSizeTest, DeclaredSizeFromAttributesOrViewBox) {
    struct Case {
        const char* doc;
        std::optional<Vec2> size;
    } cases[] = {
        {"<svg width=\"40\" height=\"20\">", Vec2{40, 20}},
        {"<?xml version=\"1.0\"?>\n<svg xmlns=\"x\"\n  width='64px' height = \"32px\">", Vec2{64, 32}},
        {"<svg viewBox=\"0 0 300 150\">", Vec2{300, 150}},
        {"<svg viewBox=\"-5,-5,10,20\">", Vec2{10, 20}},
        {"<svg width=\"100\" viewBox=\"0 0 50 25\">", Vec2{100, 50}},
        {"<svg width=\"10cm\" height=\"5cm\" viewBox=\"0 0 8 4\">", Vec2{8, 4}},
        {"<svgfoo width=\"1\" height=\"1\"><svg width=\"7\" height=\"9\">", Vec2{7, 9}},
        {"<svg strokewidth=\"3\" height=\"4\">", std::nullopt},
        {"<svg width=\"-3\" height=\"4\">", std::nullopt},
        {"<svg>", std::nullopt},
        {"<svg width=\"3\" height=\"4\"", std::nullopt},
        {"no svg here", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = svgDeclaredSize(c.doc);
        // Asserting that both have a value or both lack one makes it valid to read the expected
        // size below once got is set.
        ASSERT_EQ(got.has_value(), c.size.has_value()) << c.doc;
        if (got) {
            EXPECT_EQ(*got, *c.size) << c.doc;
        }
    }
}

struct SpriteFieldTest : RenderFixture {
    TempContent content;
    // Replaces the base SetUp without calling it, so sprite paths in the JSON resolve in the
    // temporary folder instead of the game's content.
    void SetUp() override { world.scenes().setContentRoot(content.root()); }
};

TEST_F(SpriteFieldTest, SceneFilesSetSpritesByPathOrRequest) {
    content.solidSvg("f", "#ffffff", 50, 50);
    LoadContext ctx(world, "test.json");
    auto built = ComponentRegistry::instance().build(
        nlohmann::json::parse(R"({"type": "SpriteRenderer", "sprite": {"path": "art/f.svg", "size": [100, 100],
                                  "pixelsPerUnit": 25, "pivot": [0.5, 0]}, "flipX": true, "sortingOrder": 3})"),
        ctx);
    ctx.runDeferred();
    ASSERT_NE(built, nullptr);
    auto* r = dynamic_cast<SpriteRenderer*>(built.get());
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sprite, nullptr);
    EXPECT_EQ(r->sprite->pixelWidth(), 100);
    // World size comes from the native size, not the raster: 50 / 25 = 2 units a side, where the
    // 100 pixel raster would have given 4.
    EXPECT_EQ(r->sprite->worldSize(), (Vec2{2, 2}));
    EXPECT_EQ(r->sprite->pivot(), (Vec2{0.5f, 0}));
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->sortingOrder, 3);
    EXPECT_EQ(ctx.errorCount(), 0);

    // One context takes both bad components, so its count adds up: 1, then 2. The errors are
    // counted during build, without runDeferred.
    LoadContext bad(world, "bad.json");
    auto missing = ComponentRegistry::instance().build(
        nlohmann::json::parse(R"({"type": "SpriteRenderer", "sprite": "art/missing.svg"})"), bad);
    // A missing picture does not stop the component from being built; it just has no sprite.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(dynamic_cast<SpriteRenderer*>(missing.get())->sprite, nullptr);
    EXPECT_EQ(bad.errorCount(), 1);
    // The path is good this time, so the second error comes from the unknown key.
    auto typo = ComponentRegistry::instance().build(
        nlohmann::json::parse(R"({"type": "SpriteRenderer", "sprite": {"path": "art/f.svg", "sise": [1, 1]}})"), bad);
    EXPECT_EQ(bad.errorCount(), 2);
}

}  // namespace
