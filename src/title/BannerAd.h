#pragma once

#include <string>

#include "engine/object/Component.h"

class AdService;

// The title's banner: when it first runs it initialises the banner-ad service
// and requests one standard banner at the bottom of the screen for the
// configured ad unit. Its own picture is the placeholder of the reserved area,
// shown while no real banner covers it.
class BannerAd : public Component {
public:
    // Empty: the setting decides (see AdService::configuredAdUnit).
    std::string adUnit;
    // The service in use: the world's "AdService" when one is registered,
    // otherwise the service without network.
    AdService* service = nullptr;

protected:
    void start() override;
    void update() override;

private:
    void showPlaceholder(bool on);

    int placeholderShown_ = -1;  // unknown until the first frame
};
