/*
 * Picks the room server's address from the environment and builds the network client for it; a
 * malformed address quietly gives way to the default.
 */
#include <cstdlib>

#include "platform/RoomClient.h"
#include "platform/RoomService.h"
#include "platform/WsRoomTransport.h"

namespace {
constexpr const char* kDefaultServer = "127.0.0.1:7777";
// host:port is short; anything longer is not an address.
constexpr size_t kMaxAddressLength = 255;
}  // namespace

std::string RoomService::configuredServer() {
    const char* value = std::getenv("LUMINATA_ROOM_SERVER");
    if (!value || !*value) return kDefaultServer;
    std::string address(value);
    if (address.starts_with("ws://")) address = address.substr(5);
    auto colon = address.rfind(':');
    // Both sides of the last colon must be non-empty, which turns away "host", ":7777" and
    // "host:".
    if (address.size() > kMaxAddressLength || colon == std::string::npos || colon == 0 ||
        colon + 1 == address.size())
        return kDefaultServer;
    // Only digits may follow the colon, so "host:7777/x" falls back to the default too.
    for (size_t i = colon + 1; i < address.size(); ++i)
        if (address[i] < '0' || address[i] > '9') return kDefaultServer;
    return address;
}

std::unique_ptr<RoomService> RoomService::makeNetworkService(const std::string& nick) {
    RoomClient::Settings settings;
    settings.url = "ws://" + configuredServer();
    settings.nick = nick;
    return std::make_unique<RoomClient>(settings, [] { return std::make_unique<WsRoomTransport>(); });
}
