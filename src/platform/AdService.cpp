#include "platform/AdService.h"

#include <cstdlib>

namespace {
// An ad unit is a short identifier; anything longer is not one.
constexpr size_t kMaxAdUnitLength = 256;
}  // namespace

std::string AdService::configuredAdUnit() {
    const char* value = std::getenv("LUMINATA_AD_UNIT");
    if (!value) return {};
    std::string unit(value);
    if (unit.size() > kMaxAdUnitLength) return {};
    return unit;
}
