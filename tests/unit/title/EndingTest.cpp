/*
 * Runs the ending frame by frame and checks its fades, page timing, music volume and final flags.
 * build() makes a fresh world whose first frame already starts the ending's own routine, and
 * step() or framesUntil() then moves time on. Tests of a whole run count frames from that point,
 * while the page test stops the routine and starts Show itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/FlagDatas.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "title/Ending.h"

namespace {

// The ending's scene as the content builds it: "Title" with its twelve lines,
// the music source and the flag table, with a credit table of the test's own.
struct EndingStage : ::testing::Test {
    std::unique_ptr<World> world;
    FlagDatas flags;
    Ending* ending = nullptr;
    AudioSource* music = nullptr;
    Text* heading = nullptr;
    std::vector<Text*> lines;

    // May run several times in one test. The pointers into the old world are dropped and that
    // world destroyed before the next is created and made current.
    void build(std::vector<std::vector<std::string>> credits) {
        ending = nullptr;
        lines.clear();
        world.reset();
        world = std::make_unique<World>();
        world->makeCurrent();
        SysDB.bgmOff = false;
        // The ending writes -1, 1 and 2, so a 5 that remains marks an entry it did not touch.
        flags.Event.assign(64, 5);
        Scene* scene = world->scenes().createScene("Ending");
        GameObject* title = world->createObject("Title", scene);
        heading = &title->addComponent<Text>();
        heading->text = "left over";
        for (int i = 1; i <= 12; ++i) {
            GameObject* line = world->createObject("Text" + std::to_string(i), scene);
            line->setParent(title);
            lines.push_back(&line->addComponent<Text>());
            lines.back()->text = "left over";
        }
        GameObject* host = world->createObject("Ending", scene);
        music = &host->addComponent<AudioSource>();
        music->playOnAwake = false;
        // A level other than 1 shows that the fade scales the volume it finds.
        music->volume = 0.3f;
        ending = &host->addComponent<Ending>();
        // The flag table and credits must be in place before stepFrame, because the first frame
        // already runs the routine.
        ending->flagDB = &flags;
        ending->tex = std::move(credits);
        world->stepFrame();
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) world->stepFrame();
    }
    // Frames from now until `done` holds, at most `limit`.
    int framesUntil(const std::function<bool()>& done, int limit) {
        for (int f = 0; f < limit; ++f) {
            // Tested before stepping, so a condition that already holds costs 0 frames. Running
            // out of frames gives -1, which no real count can equal.
            if (done()) return f;
            world->stepFrame();
        }
        return -1;
    }
};

TEST_F(EndingStage, StartsWithEveryTextEmptyAndTransparentInItsOwnColour) {
    build({});
    EXPECT_EQ(heading->text, "");
    EXPECT_EQ(heading->color, (Color{0.5f, 0.7f, 1.0f, 0.0f}));
    for (Text* line : lines) {
        EXPECT_EQ(line->text, "");
        EXPECT_EQ(line->color, (Color{1.0f, 1.0f, 1.0f, 0.0f}));
    }
}

TEST_F(EndingStage, TextShowStepsLinearlyThenLandsOnTheTarget) {
    build({});
    Text* t = lines[0];
    t->color.a = 0.2f;
    ending->startRoutine(Ending::textShow(t, 4, 1.0f));
    std::vector<float> seen{t->color.a};
    // From 0.2 to 1 in 4 frames is 0.2 a frame, with the first change on the first step. The fifth
    // step checks that the value then stays put.
    for (int f = 0; f < 5; ++f) {
        step(1);
        seen.push_back(t->color.a);
    }
    const std::vector<float> want{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-5f) << "frame " << i;
}

// How long a page takes and which lines it shows, by the shape of its row.
struct PageCase {
    const char* what;
    std::vector<std::string> row;
    int hold;
    int frames;       // heading 60, 20 per shown line, then the hold
    int shownLines;   // lines that get a text and fade in
};

TEST_F(EndingStage, ShowFadesInTheHeadingAndEachLineInTurnThenHolds) {
    const std::vector<std::string> twelve{"H", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    // Three lines take 60 + 3 x 20 + 50 = 170 frames. After a gap the later "c" is not shown, and
    // a row of twelve lines stops at eleven: 60 + 220 + 10 = 290.
    const std::vector<PageCase> cases{
        {"empty first line", {"H", ""}, 100, 60 + 100, 0},
        {"row with only a heading", {"H"}, 100, 60 + 100, 0},
        {"three lines", {"H", "a", "b", "c"}, 50, 60 + 60 + 50, 3},
        {"a gap ends the page", {"H", "a", "", "c"}, 50, 60 + 20 + 50, 1},
        {"twelve lines show eleven", twelve, 10, 60 + 220 + 10, 11},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Row 0 is a decoy: the heading "H" appears only if Show uses the page number it is given.
        build({{"skip"}, c.row});
        // Otherwise the routine begun in build() would go on changing the same texts and spoil the
        // count.
        ending->stopAllRoutines();
        bool done = false;
        // Everything comes in as parameters, which a coroutine copies into its own frame. Captures
        // would stay in the lambda object and be valid only as long as that lives.
        auto watch = [](Ending* e, int hold, bool* flag) -> Routine {
            co_await e->Show(1, hold, 1.0f);
            *flag = true;
        };
        ending->startRoutine(watch(ending, c.hold, &done));
        const int took = framesUntil([&] { return done; }, 2000);
        EXPECT_EQ(took, c.frames);
        // Thirty more frames show that the page stays up once its hold is over.
        step(30);
        EXPECT_EQ(heading->text, "H");
        EXPECT_FLOAT_EQ(heading->color.a, 1.0f);
        for (int i = 0; i < 12; ++i) {
            const bool shown = i < c.shownLines;
            EXPECT_EQ(lines[static_cast<size_t>(i)]->text.empty(), !shown) << "line " << i + 1;
            EXPECT_FLOAT_EQ(lines[static_cast<size_t>(i)]->color.a, shown ? 1.0f : 0.0f) << "line " << i + 1;
        }
    }
}

TEST_F(EndingStage, TheWholeRunFadesTheMusicRewritesTheFlagsAndLeavesForTheField) {
    // Pages 1-13 missing from the table: each shows only its (empty) heading.
    build({{"ルミナータ", " ", "スタッフクレジット"}});
    // 3 s, page 0 in (60 + 40 + 300) and out (60 + 40 + 60), pages 1-13 in
    // (60 + 200) and out (60 + 60), and then the fade of 180 frames.
    const int beforeFade = 180 + 400 + 160 + 13 * (260 + 120);
    // The stage's first frame already ran the routine to its first wait.
    step(beforeFade - 1);
    EXPECT_NEAR(music->volume, 0.3f, 1e-6f);
    // The waits add up to 180 + 400 + 160 + 13 x 380 = 5680 frames. This is the last of them, and
    // it already takes the first of the 180 fade steps.
    step(1);
    EXPECT_NEAR(music->volume, 0.3f * 179 / 180, 1e-6f);
    step(89);
    EXPECT_NEAR(music->volume, 0.3f * 90 / 180, 1e-6f);
    EXPECT_EQ(flags.Event[0], 5) << "flags are written only after the fade";
    step(90);
    EXPECT_NEAR(music->volume, 0.0f, 1e-6f);
    // The starting level is kept in vol while the source itself goes down to 0.
    EXPECT_FLOAT_EQ(ending->vol, 0.3f);
    // Allows a further 180 frames after the fade, and two to spare, before the flags are read.
    step(180 + 2);
    std::vector<int> want(64, 5);
    // The first 27 entries are reset to -1 apart from the four set below; entries 27 to 63 must
    // keep their 5.
    for (int k = 0; k < 27; ++k) want[static_cast<size_t>(k)] = -1;
    want[4] = 1;
    want[7] = 2;
    want[10] = 1;
    want[26] = 1;
    EXPECT_EQ(flags.Event, want);
    EXPECT_TRUE(SysDB.bgmOff);
    EXPECT_EQ(ending->title, "Ending");
}

TEST_F(EndingStage, AShortFlagTableIsWrittenAsFarAsItGoes) {
    build({});
    // Comes after build(), which would set the size back to 64. Ten entries take in the special
    // values at 4 and 7, while those at 10 and 26 fall past the end and must not make the table
    // grow.
    flags.Event.assign(10, 5);
    ending->flag = Ending::defaultFlags();
    step(180 + 400 + 160 + 13 * (260 + 120) + 180 + 180 + 2);
    EXPECT_EQ(flags.Event, (std::vector<int>{-1, -1, -1, -1, 1, -1, -1, 2, -1, -1}));
}

}  // namespace
