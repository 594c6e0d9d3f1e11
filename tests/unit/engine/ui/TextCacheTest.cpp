/*
 * Counts the hits and misses of the text cache to show which strings are rendered anew when
 * canvases are drawn, and checks how the cache stays within its bound. The drawing tests share one
 * process-wide cache, so the fixture clears it and each count covers a single frame. The bound
 * tests use a cache of their own and call newFrame and get directly. All of them are skipped where
 * no font is available.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "UiFixture.h"

namespace {

struct TextCaching : UiFixture {
    SurfaceTarget target{828, 1475};
    std::vector<Text*> texts;

    void SetUp() override {
        UiFixture::SetUp();
        if (!FontLibrary::shared().available()) GTEST_SKIP() << FontLibrary::shared().error();
        TextCache::shared().clear();
        Canvas& c = canvas();
        for (int i = 0; i < 20; ++i) {
            GameObject* o = child(c.gameObject(), "t", {0, 600.0f - i * 60, 0}, {700, 60});
            Text& t = o->addComponent<Text>();
            // Each line is looked up as two runs, the plain part and the red word. 20 lines make
            // 40 lookups but only 21 distinct strings.
            t.text = "行" + std::to_string(i) + " <color=#ff0000>赤</color>";
            texts.push_back(&t);
        }
    }
    TextCache::Counts frame() {
        // Reset before drawing, so the counts returned belong to this frame alone.
        TextCache::shared().resetCounts();
        drawCanvases(world, target);
        return TextCache::shared().counts();
    }
};

TEST_F(TextCaching, StaticFrameRendersNothingNew) {
    const auto first = frame();
    EXPECT_EQ(first.misses, 21u) << "every distinct string once: 20 lines and one shared red word";
    const auto second = frame();
    EXPECT_EQ(second.misses, 0u);
    EXPECT_EQ(second.hits, 40u);
}

TEST_F(TextCaching, ColourAndAlphaChangesAreNotNewRenders) {
    frame();
    for (Text* t : texts) t->color = {0.2f, 0.5f, 1.0f, 0.3f};
    EXPECT_EQ(frame().misses, 0u) << "colours are applied when drawing";
}

TEST_F(TextCaching, OnlyTheChangedStringIsRendered) {
    frame();
    texts[3]->text = "変わった";
    const auto counts = frame();
    EXPECT_EQ(counts.misses, 1u);
    // The new text has no colour tag and is a single run, a miss. The other 19 lines give 2 hits
    // each.
    EXPECT_EQ(counts.hits, 38u);
}

TEST_F(TextCaching, SizeIsPartOfTheKey) {
    frame();
    texts[0]->fontSize = 40;
    // Both runs of the line are drawn at the new size, the red word too, though the other lines
    // still share the old one.
    EXPECT_EQ(frame().misses, 2u);
}

TEST(TextCacheBounds, OldestStringsAreDroppedPastTheBound) {
    if (!FontLibrary::shared().available()) GTEST_SKIP() << FontLibrary::shared().error();
    TextCache cache(FontLibrary::shared());
    int dropped = 0;
    cache.setDropListener([&](const Sprite&) { ++dropped; });
    for (size_t i = 0; i < TextCache::kMaxEntries + 10; ++i) {
        // A new frame for each string leaves the earlier ones free to be dropped; strings used in
        // the current frame are kept even past the bound.
        cache.newFrame();
        cache.get(std::to_string(i), 8);
    }
    EXPECT_EQ(cache.size(), TextCache::kMaxEntries);
    EXPECT_EQ(dropped, 10);
    cache.resetCounts();
    cache.get(std::to_string(TextCache::kMaxEntries + 9), 8);
    EXPECT_EQ(cache.counts().hits, 1u) << "the newest stay";
    cache.get("0", 8);
    EXPECT_EQ(cache.counts().misses, 1u) << "the oldest went";
}

TEST(TextCacheBounds, NothingUsedThisFrameIsDropped) {
    // A frame may draw more than the bound; its pictures must stay valid until it ends.
    if (!FontLibrary::shared().available()) GTEST_SKIP() << FontLibrary::shared().error();
    TextCache cache(FontLibrary::shared());
    cache.newFrame();
    const Sprite* first = cache.get("first", 8);
    for (size_t i = 0; i < TextCache::kMaxEntries + 10; ++i) cache.get(std::to_string(i), 8);
    cache.resetCounts();
    // The same pointer must come back, since a picture handed out earlier in the frame may still
    // be waiting to be drawn.
    EXPECT_EQ(cache.get("first", 8), first);
    EXPECT_EQ(cache.counts().hits, 1u);
    cache.newFrame();
    cache.get("next frame", 8);
    EXPECT_LE(cache.size(), TextCache::kMaxEntries) << "the bound holds again once the frame is over";
}

}  // namespace
