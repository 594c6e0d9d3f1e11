/*
 * Chooses an ad service, requests the banner and shows the object's own graphics until the service
 * reports one. The service is asked again each frame, but the graphics are touched only when the
 * answer changes.
 */
#include "title/BannerAd.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiGraphic.h"
#include "platform/AdService.h"

namespace {
const auto registration = ComponentType<BannerAd>("BannerAd").field("adUnit", &BannerAd::adUnit);

NoAdService& noAds() {
    static NoAdService none;
    return none;
}
}  // namespace

void BannerAd::start() {
    if (!service) service = world().services().find<AdService>();
    // The fallback is a static object, so the pointer stays valid for the component's whole life.
    if (!service) service = &noAds();
    if (adUnit.empty()) adUnit = AdService::configuredAdUnit();
    service->initialize({});
    if (!adUnit.empty()) service->requestBanner({adUnit, AdService::BannerSize::Standard, AdService::BannerPosition::Bottom});
    showPlaceholder(!service->bannerShown());
}

void BannerAd::update() { showPlaceholder(!service || !service->bannerShown()); }

void BannerAd::showPlaceholder(bool on) {
    // The initial -1 equals neither 0 nor 1, so the first call always applies its state.
    if (placeholderShown_ == static_cast<int>(on)) return;
    placeholderShown_ = on ? 1 : 0;
    for (const auto& c : gameObject().components())
        if (auto* graphic = dynamic_cast<UiGraphic*>(c.get())) graphic->setEnabled(on);
    for (const auto& child : gameObject().children()) child->setActive(on);
}
