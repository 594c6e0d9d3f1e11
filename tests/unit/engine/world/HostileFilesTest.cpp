/*
 * Writes oversized or deeply nested map and scene files into a temporary content folder, loads
 * each through the scene manager and checks both the outcome and the message. A table holds the
 * cases, and small text builders generate their contents when a case runs. A separate test checks
 * jsonShapeOf, which counts nesting, values and keys in JSON text, on short inputs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/scene/JsonShape.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/TiledMap.h"

// Scene and map files made to exhaust the stack or memory are refused with a
// message naming the file, or loaded without the part that is too big.
namespace {
namespace fs = std::filesystem;

// Reserves the full length first, as the largest text built here is about 43 million characters.
std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}
std::string nested(size_t depth) { return repeat("[", depth) + repeat("]", depth); }

// A map of one empty 1 x 1 layer, with extra text spliced in before "layers".
std::string map(const std::string& extra, const std::string& layers = R"([{"type": "tilelayer", "name": "G",
    "width": 1, "height": 1, "data": [0]}])") {
    return R"({"type": "map", "orientation": "orthogonal", "tilewidth": 32, "tileheight": 32, )" + extra +
           R"("layers": )" + layers + "}";
}
// The value is spliced in as raw JSON, so a text value must bring its own quotes. The trailing
// comma is needed because "layers" follows.
std::string mapProperty(const std::string& type, const std::string& value) {
    return map(R"("properties": [{"name": "deep", "type": ")" + type + R"(", "value": )" + value + "}], ");
}
// Objects without keys: what the object bound alone must refuse.
std::string objects(size_t n) {
    // Each entry brings a comma and the last one is dropped, so n must be at least 1: objects(2)
    // gives [{},{}].
    std::string list = repeat("{},", n);
    list.pop_back();
    return "[" + list + "]";
}

struct HostileCase {
    const char* name;
    const char* file;  // under the content folder
    // A function rather than a string, so the big texts are not all built and held when the table
    // is initialised.
    std::function<std::string()> text;
    bool loads;               // the scene loads (without the bad part) or is refused
    const char* message;      // in the refusal or the content error
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// The outer object counts as a level: nested(31) inside it makes 32 and loads, nested(32) makes 33
// and is refused. In the children case each repeat opens an object and a list, so 20000 repeats
// give 40000 levels. A million one-key objects hold about two million values, under the value
// limit, so it is the key limit that refuses them.
const HostileCase kCases[] = {
    {"MapPropertyNested40000Deep", "maps/Deep.tmj", [] { return mapProperty("class", nested(40000)); }, false,
     "Deep.tmj: nested deeper than 32 levels"},
    {"MapTextPropertyHolding40000DeepList", "maps/DeepText.tmj",
     [] { return mapProperty("string", "\"" + nested(40000) + "\""); }, true,
     "deep: the list in this text is nested deeper than 32 levels"},
    {"MapOf41MB", "maps/Huge.tmj", [] { return mapProperty("string", "\"" + repeat("x", 41u << 20) + "\""); },
     false, "Huge.tmj: file is larger than 32 MiB"},
    {"MapWith500000Objects", "maps/Crowd.tmj",
     [] { return map("", R"([{"type": "objectgroup", "name": "O", "objects": )" + objects(500000) + "}]"); },
     false, "Crowd.tmj: more than 50000 objects"},
    {"MapLayersOverFourMillionCells", "maps/Wide.tmj",
     [] {
         // Layer A has 2048 x 2048 = 4,194,304 cells, exactly the limit, so the single cell of
         // layer B goes over it and B is the layer named.
         return map("", R"([{"type": "tilelayer", "name": "A", "width": 2048, "height": 2048, "data": ""},
                           {"type": "tilelayer", "name": "B", "width": 1, "height": 1, "data": [0]}])");
     },
     true, "layer B: the map's layers hold more than 4M cells"},
    {"SceneWith500000Objects", "scenes/Crowd.json", [] { return R"({"objects": )" + objects(500000) + "}"; },
     false, "Crowd.json: more than 50000 objects"},
    {"SceneChildrenNested40000Deep", "scenes/Deep.json",
     [] { return R"({"objects": [)" + repeat(R"({"name": "a", "children": [)", 20000) + repeat("]}", 20000) + "]}"; },
     false, "Deep.json: nested deeper than 32 levels"},
    {"SceneNestedOneLevelTooDeep", "scenes/Edge.json", [] { return R"({"objects": [], "comment": )" + nested(32) + "}"; },
     false, "Edge.json: nested deeper than 32 levels"},
    {"SceneNestedToTheLimit", "scenes/Fits.json", [] { return R"({"objects": [], "comment": )" + nested(31) + "}"; },
     true, ""},
    {"SceneOfFiveMillionValues", "scenes/Many.json",
     [] { return R"({"objects": [], "comment": [)" + repeat("0,", 5'000'000) + "0]}"; }, false,
     "Many.json: holds more than 4194304 values"},
    {"SceneOfAMillionKeys", "scenes/Keys.json",
     [] { return R"({"objects": [], "comment": [)" + repeat(R"({"k": 0},)", 1'000'000) + "0]}"; }, false,
     "Keys.json: holds more than 4194304 values or 262144 keys"},
};

class HostileFiles : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("luminata-hostile-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "maps");
        fs::create_directories(root_ / "scenes");
        world.makeCurrent();
        world.scenes().setContentRoot(root_);
        installTiledMaps(world);
    }
    void TearDown() override {
        std::error_code ec;
        // Clearing the folder matters between cases: maps/Crowd.tmj and scenes/Crowd.json are both
        // loaded as "Scenes/Crowd", so a leftover could be found in place of the new file. The
        // error code overload keeps a failed removal from throwing.
        fs::remove_all(root_, ec);
    }
    World world;
    fs::path root_;
};

TEST_P(HostileFiles, AreRefusedOrCutWithAMessageNamingTheFile) {
    const HostileCase& c = GetParam();
    // The temporary stream closes at the end of this statement, so the whole text is written out
    // before the load.
    std::ofstream(root_ / c.file, std::ios::binary) << c.text();
    ::testing::internal::CaptureStderr();
    Scene* scene = world.scenes().loadSceneNow("Scenes/" + fs::path(c.file).stem().string());
    // A refusal or a content error may show up in either place, so both are searched as one text.
    const std::string said = ::testing::internal::GetCapturedStderr() + world.scenes().lastError();
    EXPECT_EQ(scene != nullptr, c.loads) << said;
    EXPECT_NE(said.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot: " << said;
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, HostileFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

struct ShapeCase {
    const char* text;
    int depth;
    size_t values;
    size_t members;
};

TEST(JsonShape, CountsNestingAndValuesOutsideStrings) {
    // In the fifth case the nesting is object, list, list, object, so depth 4; the values are
    // those four, the object under "b" and the 1, so 6; the keys are a, b and c. The last two
    // cases tell an escaped quote, which stays inside the string, from an escaped backslash, after
    // which the quote ends it.
    const ShapeCase cases[] = {
        {"", 0, 0, 0},
        {"7", 0, 1, 0},
        {"[]", 1, 1, 0},
        {"[1, 2, 3]", 1, 4, 0},
        {R"({"a": [[{}]], "b": {"c": 1}})", 4, 6, 3},
        {R"("[[[[")", 0, 1, 0},
        {R"(["\"[[", "]:"])", 1, 3, 0},
        {R"({"k\\": "[{"})", 1, 2, 1},
    };
    for (const auto& c : cases) {
        const JsonShape shape = jsonShapeOf(c.text);
        EXPECT_EQ(shape.depth, c.depth) << c.text;
        // The value count may be one too high but not too low, so a limit checked against it
        // cannot let an excess through.
        EXPECT_GE(shape.values, c.values) << c.text << ": an upper bound never below the real count";
        EXPECT_LE(shape.values, c.values + 1) << c.text;
        EXPECT_EQ(shape.members, c.members) << c.text;
    }
}

}  // namespace
