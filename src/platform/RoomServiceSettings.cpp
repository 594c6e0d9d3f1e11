#include <cstdlib>

#include "platform/RoomService.h"

namespace {
// host:port is short; anything longer is not an address.
constexpr size_t kMaxAddressLength = 255;
}  // namespace

std::string RoomService::configuredServer() {
    const char* value = std::getenv("LUMINATA_ROOM_SERVER");
    if (!value || !*value) return "127.0.0.1:7777";
    std::string address(value);
    if (address.size() > kMaxAddressLength || address.find(':') == std::string::npos) return "127.0.0.1:7777";
    return address;
}
