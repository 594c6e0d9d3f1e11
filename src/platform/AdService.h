#pragma once

#include <functional>
#include <string>

// The banner-advertising service as the game sees it: initialise once, then ask
// for one banner. The build has no advertising network: the default service
// makes no request and shows nothing, and the banner component draws its quiet
// placeholder instead.
class AdService {
public:
    enum class BannerSize { Standard };
    enum class BannerPosition { Bottom };

    struct BannerRequest {
        std::string adUnit;
        BannerSize size = BannerSize::Standard;
        BannerPosition position = BannerPosition::Bottom;
    };

    virtual ~AdService() = default;

    // Calls `done` when the service is ready (the title ignores the result).
    virtual void initialize(std::function<void()> done) = 0;
    virtual void requestBanner(const BannerRequest& request) = 0;
    // Whether a real banner covers the reserved area now.
    virtual bool bannerShown() const = 0;

    // The advertising slot of the banner: the setting LUMINATA_AD_UNIT, empty
    // when unset (and then no banner is requested).
    static std::string configuredAdUnit();
};

// No network: initialises at once, never requests, never shows.
class NoAdService final : public AdService {
public:
    void initialize(std::function<void()> done) override {
        if (done) done();
    }
    void requestBanner(const BannerRequest&) override {}
    bool bannerShown() const override { return false; }
};
