#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/WorldDrawer.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace {

using UiTestScene = UiFixture;

// The look-at scene of the canvas loads without a content error. Its pictures,
// before and during a fade, go to the folder LUMINATA_UI_SHOTS names (or the temp
// folder) for a person to look at.
TEST_F(UiTestScene, LoadsCleanlyAndDraws) {
    installUiCanvas();
    const int errorsBefore = contentErrorCount();
    ASSERT_TRUE(world.scenes().loadSceneNow("Scenes/UiTest")) << world.scenes().lastError();
    EXPECT_EQ(contentErrorCount(), errorsBefore);

    GameObject* message = world.find("M_text");
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->getComponent<Text>(), nullptr);
    EXPECT_NE(message->getComponent<Text>()->displayText()->find("二酸化炭素"), std::string::npos);

    const char* env = std::getenv("LUMINATA_UI_SHOTS");
    const std::filesystem::path folder = env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    std::string error;
    SurfaceTarget target(828, 1475);

    world.stepFrame();
    drawWorld(world, target);
    EXPECT_TRUE(near(pixel(target, 5, 5), 0x5b, 0x7b, 0xb4)) << "the backdrop image fills the screen " << pixel(target, 5, 5);
    EXPECT_TRUE(target.savePng(folder / "luminata-uitest.png", error)) << error;

    ScreenFade* fade = world.find("FadeCanvas")->getComponent<ScreenFade>();
    ASSERT_NE(fade, nullptr);
    fade->FadeIn(2, 1.0f);
    for (int i = 0; i < 30; ++i) world.stepFrame();
    EXPECT_NEAR(fade->coverage(), 0.5f, 1e-4);

    drawWorld(world, target);
    // The iris closes from the edges: corners covered, the centre still shows.
    EXPECT_TRUE(near(pixel(target, 5, 5), 0, 0, 0)) << pixel(target, 5, 5);
    EXPECT_FALSE(near(pixel(target, 414, 737), 0, 0, 0)) << pixel(target, 414, 737);
    EXPECT_TRUE(target.savePng(folder / "luminata-uitest-fade.png", error)) << error;
}

}  // namespace
