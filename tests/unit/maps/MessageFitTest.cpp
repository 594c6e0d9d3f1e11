/*
 * Checks that the words of the shipped maps and tutorials fit the boxes the camera scene draws
 * them in. Box sizes come straight from the scene's JSON, while the words come from the script
 * components of the loaded maps and from the tutorial table. Each page is split into rows,
 * measured with the shared font library and compared with its box in width and row count. A last
 * test ties tutorial lines to the numbered text and flag they use. The fitting tests are skipped
 * when no fonts are available.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShippedMapRoom.h"
#include "engine/ui/FontLibrary.h"
#include "field/EventExist.h"
#include "script/MessageNPC.h"
#include "script/MessageWindowTutorial.h"
#include "script/ScriptCommandTable.h"
#include "script/ScriptText.h"

namespace {

// Text lines never wrap: a line wider than the field's message window runs out
// of it, a speaker wider than the name plate runs off the plate, and a choice
// wider than its button runs off the button.
struct Box {
    // Width or font size stays 0 when textBox() finds no matching object or component, so the
    // tests assert on both before rows() divides by the font size. With height 100, font size 30
    // and spacing 1, rows() gives 70 / 30, cut to 2, plus 1, so 3.
    float width = 0, height = 0;
    int fontSize = 0;
    float lineSpacing = 1;
    // Rows that fit the box: the first takes a font size, each further one a line step.
    size_t rows() const { return static_cast<size_t>((height - fontSize) / (fontSize * lineSpacing)) + 1; }
};

Box textBox(const std::string& objectName) {
    std::ifstream in(std::string(LUMINATA_CONTENT_DIR) + "/scenes/MainCamera.json");
    const auto scene = nlohmann::json::parse(in);
    Box box;
    // Holds pointers into the parsed scene, which stays unchanged until the function returns.
    // Nested objects are found because children are pushed as their parents are popped.
    std::vector<const nlohmann::json*> todo;
    for (const auto& o : scene["objects"]) todo.push_back(&o);
    while (!todo.empty()) {
        const nlohmann::json& o = *todo.back();
        todo.pop_back();
        if (o.value("name", "") == objectName)
            for (const auto& c : o["components"]) {
                if (c["type"] == "RectTransform") {
                    box.width = c["size"][0].get<float>();
                    box.height = c["size"][1].get<float>();
                }
                if (c["type"] == "Text") {
                    box.fontSize = c["fontSize"].get<int>();
                    box.lineSpacing = c.value("lineSpacing", 1.0f);
                }
            }
        if (o.contains("children"))
            for (const auto& c : o["children"]) todo.push_back(&c);
    }
    return box;
}

// A non-empty script text wins over the list of blocks. The start pair and the talk pair follow
// the same rule.
std::vector<std::string> scriptBlocks(const MessageNPC& npc, bool start) {
    const std::string& text = start ? npc.startScript : npc.script;
    if (!text.empty()) return ScriptText::blocks(text);
    return start ? npc.startEvent : npc.message;
}

using MessageFitTest = ShippedMapRoom;

// Every row of a text drawn in the box, and how many rows it takes.
void expectFits(FontLibrary& fonts, const Box& box, const std::string& page, const std::string& where) {
    // The loop runs up to and including the page's size, so an empty page counts as one row and a
    // closing newline adds an empty one: "ab\n" takes two rows.
    size_t from = 0, rows = 0;
    while (from <= page.size()) {
        size_t end = page.find('\n', from);
        if (end == std::string::npos) end = page.size();
        const std::string row = page.substr(from, end - from);
        EXPECT_LE(fonts.width(row, box.fontSize), box.width) << where << "\n  the row: " << row;
        from = end + 1;
        ++rows;
    }
    EXPECT_LE(rows, box.rows()) << where;
}

TEST_F(MessageFitTest, EveryScriptPageAndChoiceFitsItsWindowWithTheLongestName) {
    FontLibrary& fonts = FontLibrary::shared();
    if (!fonts.available()) GTEST_SKIP() << fonts.error();
    const Box text = textBox("M_text"), plate = textBox("M_nameText"), choice = textBox("Select1Text");
    // A box left at zero would fail every row for the wrong reason, so the test stops here before
    // measuring.
    ASSERT_GT(text.width, 0);
    ASSERT_GT(text.fontSize, 0);
    ASSERT_GT(plate.width, 0);
    ASSERT_GT(plate.fontSize, 0);
    ASSERT_GT(choice.width, 0);
    ASSERT_GT(choice.fontSize, 0);
    // Seven places of the widest kana the keyboard can type.
    const std::string longestName = "ヴヴヴヴヴヴヴ";

    for (const std::string& name : shipped::mapNames()) {
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        for (GameObject* o : shipped::objectsOf(*scene)) {
            auto* npc = o->getComponent<MessageNPC>();
            if (!npc) continue;
            for (bool start : {false, true})
                for (std::string block : scriptBlocks(*npc, start)) {
                    // Works on the loop's own copy of the block, before it is split, so the widths
                    // below include the replaced names.
                    ScriptText::replaceNames(block);
                    for (const std::string& line : ScriptText::lines(block)) {
                        const auto f = ScriptText::fields(line);
                        std::string speaker, shown;
                        if (f[0] == "Select" && f.size() > 2) {
                            // A Select line holds the speaker, the text, then the choices in every
                            // second field from the fourth on: fields 3, 5, 7 counted from 0.
                            speaker = f[1];
                            shown = f[2];
                            for (size_t c = 3; c < f.size(); c += 2)
                                EXPECT_LE(fonts.width(f[c], choice.fontSize), choice.width)
                                    << name << " " << o->name() << ": the choice " << f[c];
                        } else if (!findScriptCommand(f[0]) && f.size() == 2) {
                            // Two fields whose first is no script command are read as speaker and
                            // text. Other lines are passed over.
                            speaker = f[0];
                            shown = f[1];
                        } else {
                            continue;
                        }
                        const std::string where = name + " " + o->name() + ": " + line;
                        EXPECT_LE(fonts.width(speaker, plate.fontSize), plate.width) << where;
                        expectFits(fonts, text, ScriptText::messageText(shown, longestName), where);
                    }
                }
        }
    }
}

TEST_F(MessageFitTest, EveryTutorialTextFitsTheTutorialBoxUnderItsHeading) {
    FontLibrary& fonts = FontLibrary::shared();
    if (!fonts.available()) GTEST_SKIP() << fonts.error();
    const Box box = textBox("TutorialText");
    ASSERT_GT(box.width, 0);
    ASSERT_GT(box.fontSize, 0);
    // An empty table would let the loop below pass without checking a single text.
    ASSERT_FALSE(db.tutoDatas.Tutorial.empty());
    for (size_t t = 0; t < db.tutoDatas.Tutorial.size(); ++t)
        expectFits(fonts, box, MessageWindowTutorial::kHeading + db.tutoDatas.Tutorial[t],
                   "tutorial " + std::to_string(t));
}

// A "Tutorial" line reads the text and the flag its object names: an object
// naming none, or one past either list, would show nothing and never vanish.
TEST_F(MessageFitTest, EveryPlacedTutorialNamesATextAndAFlagOfItsOwn) {
    // Indexed by tutorial number and kept across all maps; an empty entry means no object has
    // claimed that number yet.
    std::vector<std::string> owner(db.tutoDatas.Tutorial.size());
    for (const std::string& name : shipped::mapNames()) {
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        for (GameObject* o : shipped::objectsOf(*scene)) {
            auto* npc = o->getComponent<MessageNPC>();
            if (!npc) continue;
            // One flag per object, so several Tutorial lines in its scripts still make a single
            // claim.
            bool shows = false;
            for (bool start : {false, true})
                for (const std::string& block : scriptBlocks(*npc, start))
                    for (const std::string& line : ScriptText::lines(block))
                        if (ScriptText::fields(line)[0] == "Tutorial") shows = true;
            if (!shows) continue;
            const std::string where = name + " " + o->name();
            auto* exist = o->getComponent<EventExist>();
            ASSERT_NE(exist, nullptr) << where;
            const int t = exist->TutorialFlagNumber;
            // The range checks come before the number is used as an index, and must hold for both
            // lists.
            ASSERT_GE(t, 0) << where;
            ASSERT_LT(static_cast<size_t>(t), db.tutoDatas.Tutorial.size()) << where;
            ASSERT_LT(static_cast<size_t>(t), db.flagDatas.Tutorial.size()) << where;
            // If two objects use number 3, the first finds an empty entry and writes its place
            // there; the second then fails with both places in the message.
            EXPECT_EQ(owner[t], "") << where << " shares tutorial " << t << " with " << owner[t];
            owner[t] = where;
        }
    }
}

}  // namespace
