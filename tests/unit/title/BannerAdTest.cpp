/*
 * Drives the title's banner component against a recording ad service and checks when it requests a
 * banner and when its placeholder image is shown. The fixture registers the service before it
 * creates the slot, and addBanner then adds the component, sets its unit and steps one frame so
 * that it starts. An empty unit is filled from the environment variable LUMINATA_AD_UNIT, and with
 * neither there is no request.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "platform/AdService.h"
#include "title/BannerAd.h"

namespace {

// Never shows a banner by itself: a test sets shown to pretend that one covers the area. The
// callback runs before initialize returns.
struct FakeAds final : AdService {
    int initialized = 0;
    std::vector<BannerRequest> requests;
    bool shown = false;
    void initialize(std::function<void()> done) override {
        ++initialized;
        if (done) done();
    }
    void requestBanner(const BannerRequest& r) override { requests.push_back(r); }
    bool bannerShown() const override { return shown; }
};

struct Banner : ::testing::Test {
    World world;
    FakeAds ads;
    GameObject* slot = nullptr;
    Image* placeholder = nullptr;

    void SetUp() override {
        // The variable belongs to the whole process, so a value from the shell or an earlier test
        // would otherwise supply a unit.
        unsetenv("LUMINATA_AD_UNIT");
        world.makeCurrent();
        world.services().add<AdService>("AdService", &ads);
        Scene* scene = world.scenes().createScene("Title");
        slot = world.createObject("BannerAd", scene);
        placeholder = &slot->addComponent<Image>();
    }
    void TearDown() override { unsetenv("LUMINATA_AD_UNIT"); }
    BannerAd& addBanner(std::string unit = {}) {
        auto& b = slot->addComponent<BannerAd>();
        b.adUnit = std::move(unit);
        world.stepFrame();
        return b;
    }
};

TEST_F(Banner, WithoutAnAdUnitInitialisesButRequestsNothingAndShowsThePlaceholder) {
    addBanner();
    EXPECT_EQ(ads.initialized, 1);
    EXPECT_TRUE(ads.requests.empty());
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(Banner, RequestsOneStandardBannerAtTheBottomForTheUnit) {
    addBanner("unit-7");
    // The extra frame proves that the request is not repeated.
    world.stepFrame();
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_EQ(ads.requests[0].adUnit, "unit-7");
    EXPECT_EQ(ads.requests[0].size, AdService::BannerSize::Standard);
    EXPECT_EQ(ads.requests[0].position, AdService::BannerPosition::Bottom);
    EXPECT_EQ(ads.initialized, 1);
}

TEST_F(Banner, TheSettingSuppliesTheUnitWhenTheSceneLeavesItEmpty) {
    setenv("LUMINATA_AD_UNIT", "from-setting", 1);
    addBanner();
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_EQ(ads.requests[0].adUnit, "from-setting");
}

TEST_F(Banner, AnOversizedSettingIsNoUnit) {
    // A value of 5000 characters counts as unset and is not cut to fit.
    setenv("LUMINATA_AD_UNIT", std::string(5000, 'x').c_str(), 1);
    EXPECT_EQ(AdService::configuredAdUnit(), "");
    addBanner();
    EXPECT_TRUE(ads.requests.empty());
}

TEST_F(Banner, ThePlaceholderGivesWayWhileARealBannerCoversTheArea) {
    addBanner("unit-7");
    ads.shown = true;
    world.stepFrame();
    EXPECT_FALSE(placeholder->enabled());
    ads.shown = false;
    world.stepFrame();
    EXPECT_TRUE(placeholder->enabled());
}

TEST(NoAds, InitialisesAtOnceAndNeverShows) {
    NoAdService none;
    bool ready = false;
    none.initialize([&] { ready = true; });
    none.requestBanner({"unit", AdService::BannerSize::Standard, AdService::BannerPosition::Bottom});
    EXPECT_TRUE(ready);
    EXPECT_FALSE(none.bannerShown());
}

}  // namespace
