/*
 * Builds single components from JSON text the way a scene does, and checks the fields they end up
 * with. The build helper passes the JSON to the component registry, runs the deferred work and
 * returns the component with the number of errors. Good values must give no error, while a bad one
 * must be reported, leave its field at the default and still yield the component.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"

namespace {

// Owns the component, so the raw pointers the tests cast from it are valid only while this object
// lives.
struct Built {
    std::unique_ptr<Component> component;
    int errors = 0;
};

Built build(World& world, const char* json) {
    LoadContext ctx(world, "test.json");
    Built b;
    b.component = ComponentRegistry::instance().build(nlohmann::json::parse(json), ctx);
    // Deferred work runs before the errors are counted, so that problems found there are included.
    ctx.runDeferred();
    b.errors = ctx.errorCount();
    return b;
}

TEST(UiFields, ScenesSetEveryField) {
    World world;
    world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
    auto text = build(world, R"({"type": "Text", "text": "はい", "fontSize": 40, "color": "#ff000080",
                                 "alignment": "LowerRight", "lineSpacing": 1.5, "richText": false})");
    ASSERT_EQ(text.errors, 0);
    auto* t = dynamic_cast<Text*>(text.component.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "はい");
    EXPECT_EQ(t->fontSize, 40);
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(t->color.a, 128 / 255.0f, 1e-4);
    EXPECT_EQ(t->alignment, TextAnchor::LowerRight);
    EXPECT_FALSE(t->richText);

    auto image = build(world, R"({"type": "Image", "sprite": "art/ui/cursor.svg", "border": [1, 2, 3, 4]})");
    ASSERT_EQ(image.errors, 0);
    auto* i = dynamic_cast<Image*>(image.component.get());
    ASSERT_NE(i->sprite, nullptr);
    EXPECT_EQ(i->sprite->nativeSize(), (Vec2{48, 48}));
    // The fourth number of a border is its top.
    EXPECT_EQ(i->border.top, 4);

    auto rect = build(world, R"({"type": "RectTransform", "size": [200, 50], "pivot": [0, 0.5]})");
    ASSERT_EQ(rect.errors, 0);
    // The rectangle is placed around the pivot: x starts at -0 * 200 = 0 and y at -0.5 * 50 = -25.
    EXPECT_EQ(dynamic_cast<RectTransform*>(rect.component.get())->localRect(), (Rect{0, -25, 200, 50}));

    auto fade = build(world, R"({"type": "ScreenFade", "masks": ["", "art/fade/iris.svg"], "covered": true})");
    ASSERT_EQ(fade.errors, 0);
    // The empty mask name keeps its place in the list, so the positions of the masks after it
    // don't shift.
    EXPECT_EQ(dynamic_cast<ScreenFade*>(fade.component.get())->masks.size(), 2u);
}

TEST(UiFields, BadValuesAreReportedAndKeepTheDefault) {
    World world;
    world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
    struct Case {
        const char* json;
        // Casts without a check, so it must name the same component type as the JSON beside it.
        std::function<bool(Component&)> keptDefault;
    };
    // In turn: an unknown name, a wrong type, too few numbers, a negative border, a path that
    // leaves the content folder and a size with one number.
    const Case cases[] = {
        {R"({"type": "Text", "alignment": "Middle"})",
         [](Component& c) { return static_cast<Text&>(c).alignment == TextAnchor::UpperLeft; }},
        {R"({"type": "Text", "fontSize": "big"})", [](Component& c) { return static_cast<Text&>(c).fontSize == 28; }},
        {R"({"type": "Image", "border": [1, 2, 3]})", [](Component& c) { return !static_cast<Image&>(c).border.any(); }},
        {R"({"type": "Image", "border": [1, 2, 3, -4]})", [](Component& c) { return !static_cast<Image&>(c).border.any(); }},
        {R"({"type": "Image", "sprite": "../secret.svg"})", [](Component& c) { return static_cast<Image&>(c).sprite == nullptr; }},
        {R"({"type": "RectTransform", "size": [1]})",
         [](Component& c) { return static_cast<RectTransform&>(c).size == Vec2{}; }},
    };
    for (const Case& c : cases) {
        auto b = build(world, c.json);
        EXPECT_GE(b.errors, 1) << c.json;
        // Ends the test on null, because the next line dereferences the component.
        ASSERT_NE(b.component, nullptr) << c.json << ": a bad field does not lose the component";
        EXPECT_TRUE(c.keptDefault(*b.component)) << c.json;
    }
}

}  // namespace
