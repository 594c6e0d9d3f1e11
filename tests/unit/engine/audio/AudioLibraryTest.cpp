/*
 * Loads folders of sound effects and songs into a library and checks which clips can be found by
 * name, how many content errors were counted and what was logged. The error count is shared by the
 * whole program, so each test resets it just before loading. Standard error is captured around the
 * load to read the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"

namespace {

// Taken from the path of this source file at build time, so the source tree must still be there
// when the test runs.
const std::filesystem::path kFixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";

TEST(AudioLibrary, LoadsGoodFilesByPathNameAndReportsAndSkipsBadOnes) {
    AudioLibrary library;
    resetContentErrorCount();
    testing::internal::CaptureStderr();
    const int loaded = library.loadFolder(kFixtures / "library");
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(loaded, 3);
    // A name is the path below the loaded folder without its extension. Subfolders are searched at
    // any depth shown here, down to sub/deeper.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"bgm/good", "se/good", "sub/deeper/blip"}));
    // One bad song and two bad effects; notes.txt is neither loaded nor reported.
    EXPECT_EQ(contentErrorCount(), 3);
    EXPECT_NE(log.find("bgm/bad.mml: line 3, column 7: unknown command 'x'"), std::string::npos) << log;
    EXPECT_NE(log.find("se/misspelt.json: effect key \"frequnecy\": unknown key"), std::string::npos) << log;
    EXPECT_NE(log.find("se/broken.json: not valid JSON"), std::string::npos) << log;
    EXPECT_EQ(log.find("notes.txt"), std::string::npos) << log;

    const auto song = library.clip("bgm/good");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->name(), "bgm/good");
    EXPECT_GT(song->frames(), 0);
    EXPECT_FALSE(song->isPrepared()) << "a song renders when first played, not at load";
    EXPECT_TRUE(library.clip("se/good")->isPrepared()) << "effects are made at load";
    EXPECT_EQ(library.clip("se/misspelt"), nullptr);
    EXPECT_EQ(library.clip("nothing"), nullptr);
}

TEST(AudioLibrary, OversizedFilesAreRefusedUnread) {
    const auto dir = std::filesystem::temp_directory_path() / "luminata_audio_oversized";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // Both streams close at the end of this block, so the files have their full size on disk
        // before the load.
        std::ofstream effect(dir / "huge.json");
        effect << "{\"comment\": \"" << std::string(70 * 1024, 'x') << "\"}";
        std::ofstream song(dir / "huge.mml");
        song << "A " << std::string(300 * 1024, 'c') << "\n";
    }
    AudioLibrary library;
    resetContentErrorCount();
    testing::internal::CaptureStderr();
    EXPECT_EQ(library.loadFolder(dir), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(contentErrorCount(), 2);
    EXPECT_NE(log.find("larger than"), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

TEST(AudioLibrary, AMissingFolderIsReported) {
    AudioLibrary library;
    resetContentErrorCount();
    testing::internal::CaptureStderr();
    EXPECT_EQ(library.loadFolder(kFixtures / "no_such_folder"), 0);
    // The text is not needed, but the capture must be ended before another test can start one.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(contentErrorCount(), 1);
}

}  // namespace
