#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "MapPlan.h"
#include "MapWriter.h"
#include "engine/anim/AnimationController.h"
#include "engine/render/Sprite.h"

// The map tool's figure objects: a substance drawn with its battle picture.
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = LUMINATA_CONTENT_DIR;

// A person and a figure side by side on a scale-2 plan (each character a 2 x 2
// patch), and an object planned after them.
std::string probePlan(const std::string& figureLine) {
    return "map Probe\norigin 0 4\nscale 2\ntilesets v_ground people\nkey . grass0\nkey a grass0\nkey b grass0\n"
           "layer Characters\n"
           "object Person tile villager1 a collider=true SpriteRenderer.sortingOrder=5 "
           "components=Rigidbody2D,BoxCollider2D,MessageNPC BoxCollider2D.size=[0.7,0.5]\n" +
           figureLine + "\nobject After rect a trigger=true\nplan\na..b\n....\nend\n";
}

const std::string kGlow =
    "object Glow figure art/monsters/126.svg b size=1.5 collider=true SpriteRenderer.sortingOrder=5 "
    "components=SpriteRenderer,Rigidbody2D,BoxCollider2D,MessageNPC BoxCollider2D.size=[0.7,0.5]";

struct Written {
    bool read = false, wrote = false;
    std::string error;
    json map;
    std::map<std::string, std::string> animations;
};

Written write(const std::string& planText) {
    static int serial = 0;
    const fs::path file = fs::temp_directory_path() /
                          ("luminata-figure-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                           "-" + std::to_string(++serial) + ".txt");
    std::ofstream(file) << planText;
    Written w;
    MapPlan plan;
    w.read = readMapPlan(file.string(), plan, w.error);
    fs::remove(file);
    if (!w.read) return w;
    std::string text;
    w.wrote = writeMapText(plan, std::nullopt, kContent, text, w.animations, w.error);
    if (w.wrote) w.map = json::parse(text);
    return w;
}

const json* object(const json& map, const std::string& name, const std::string& parent = "") {
    for (auto& l : map["layers"])
        if (l["type"] == "objectgroup")
            for (auto& o : l["objects"]) {
                if (o["name"] != name) continue;
                std::string p;
                for (auto& prop : o.value("properties", json::array()))
                    if (prop["name"] == "parent") p = prop["value"];
                if (p == parent) return &o;
            }
    return nullptr;
}

json prop(const json& o, const std::string& name) {
    for (auto& p : o.value("properties", json::array()))
        if (p["name"] == name) return p["value"];
    return nullptr;
}

}  // namespace

TEST(MapToolFigure, StandsWhereAPersonWouldWithItsPictureOnAChild) {
    Written w = write(probePlan(kGlow));
    ASSERT_TRUE(w.read && w.wrote) << w.error;
    const json* person = object(w.map, "Person");
    const json* glow = object(w.map, "Glow");
    ASSERT_TRUE(person && glow);
    // The person tile is anchored bottom-left, the figure's box top-left: both
    // have their middle in the middle of their own 2 x 2 patch.
    EXPECT_DOUBLE_EQ((*person)["x"].get<double>() + (*person)["width"].get<double>() / 2, 48);
    EXPECT_DOUBLE_EQ((*person)["y"].get<double>() - (*person)["height"].get<double>() / 2, 48);
    EXPECT_FALSE(glow->contains("gid"));
    EXPECT_DOUBLE_EQ((*glow)["x"].get<double>() + (*glow)["width"].get<double>() / 2, 336);
    EXPECT_DOUBLE_EQ((*glow)["y"].get<double>() + (*glow)["height"].get<double>() / 2, 48);
    EXPECT_EQ((*glow)["width"], (*person)["width"]);  // a default collider is a person's
    EXPECT_EQ((*glow)["height"], (*person)["height"]);
    // Its colliders and scripts stay; its picture fields move to the picture.
    EXPECT_EQ(prop(*glow, "BoxCollider2D.size"), "[0.7,0.5]");
    EXPECT_EQ(prop(*glow, "collider"), true);
    EXPECT_EQ(prop(*glow, "components"), "Rigidbody2D,BoxCollider2D,MessageNPC");
    EXPECT_TRUE(prop(*glow, "SpriteRenderer.sortingOrder").is_null());
    EXPECT_TRUE(prop(*glow, "SpriteRenderer.sprite").is_null());

    const json* figure = object(w.map, "figure", "Glow");
    const json* shade = object(w.map, "shade", "Glow");
    ASSERT_TRUE(figure && shade);
    EXPECT_EQ((*figure)["x"], 336.0);
    EXPECT_EQ((*figure)["y"], 48.0);
    const json sprite = json::parse(prop(*figure, "SpriteRenderer.sprite").get<std::string>());
    EXPECT_EQ(sprite["path"], "art/monsters/126.svg");
    // 1.5 cells tall from a 256-pixel picture; the atoms' base on a person's feet.
    EXPECT_NEAR(sprite["pixelsPerUnit"].get<double>(), 256 / 1.5, 0.05);
    EXPECT_NEAR(sprite["pivot"][1].get<double>(), 0.12 + 20.0 / 48 / 1.5, 1e-3);
    EXPECT_EQ(prop(*figure, "SpriteRenderer.sortingOrder"), 5);
    EXPECT_EQ((*shade)["y"], 48.0 + 20);
    EXPECT_EQ(prop(*shade, "SpriteRenderer.sortingOrder"), 4);
    // The figure's children come after every planned object, whose ids stay.
    EXPECT_EQ((*person)["id"], 1);
    EXPECT_EQ((*glow)["id"], 2);
    EXPECT_EQ((*object(w.map, "After"))["id"], 3);
    EXPECT_GT((*figure)["id"].get<int>(), 3);
    EXPECT_EQ(w.map["nextobjectid"], 6);

    // Its idle animation is written for the caller and loads: the same picture,
    // rising and settling.
    const std::string anim = figureAnimationPath("art/monsters/126.svg", 1.5f);
    EXPECT_EQ(prop(*figure, "Animator.controller"), anim);
    ASSERT_EQ(w.animations.size(), 1u);
    ASSERT_TRUE(w.animations.count(anim));
    auto controller = parseAnimationController(json::parse(w.animations[anim]), kContent, anim);
    ASSERT_NE(controller, nullptr);
    EXPECT_GE(controller->findParameter("direction"), 0);
    EXPECT_GE(controller->findParameter("moving"), 0);
    const auto& idle = controller->clips.at(static_cast<size_t>(controller->entry));
    EXPECT_TRUE(idle.loop);
    ASSERT_GT(idle.frames.size(), 2u);
    float low = 1, high = 0;
    for (Sprite* f : idle.frames) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->path(), "art/monsters/126.svg");
        low = std::min(low, f->pivot().y);
        high = std::max(high, f->pivot().y);
    }
    EXPECT_NEAR(high, sprite["pivot"][1].get<double>(), 1e-3);  // it rests on its feet
    EXPECT_GT(high - low, 0.005f);
    EXPECT_LT(high - low, 0.05f);  // a bob, not a jump
}

TEST(MapToolFigure, RefusesPicturesItCannotStand) {
    struct Case {
        const char* line;
        bool readable;      // the plan reads, and the writer refuses
        const char* error;  // part of the reason
    } cases[] = {
        {"object Glow figure art/monsters/999.svg b", true, "cannot read the size"},
        {"object Glow figure art/monsters/126.png b", true, ".svg"},
        {"object Glow figure ../secret.svg b", false, "figure picture"},
        {"object Glow figure art/monsters/126.svg b size=9", false, "size"},
        {"object Glow figure art/monsters/126.svg b size=tall", false, "size"},
        {"object Glow figure b", false, "figure picture"},  // "b" taken for the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Written w = write(probePlan(c.line));
        EXPECT_EQ(w.read, c.readable) << w.error;
        EXPECT_FALSE(w.wrote);
        EXPECT_NE(w.error.find(c.error), std::string::npos) << w.error;
    }
}
