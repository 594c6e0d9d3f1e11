#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "protocol/Protocol.h"

// The messages of the room protocol as plain structs, with one encoder and one
// decoder per direction. Decoders check every length against the limits and
// return nothing for a malformed frame; what they return is well-formed but not
// yet trusted (the server still checks names, owners and state).

struct RoomProp {
    std::string key;
    int32_t value = 0;
    bool operator==(const RoomProp&) const = default;
};
using RoomProps = std::vector<RoomProp>;

struct StateEntry {
    uint32_t objectId = 0;
    std::vector<uint8_t> stream;  // a typed stream
    bool operator==(const StateEntry&) const = default;
};

// client -> server
struct HelloMsg { uint16_t proto = kRoomProtocolVersion; std::string appId, appVersion, nick; };
struct PingMsg { uint32_t clientMs = 0; };
struct ByeMsg {};
struct JoinRandomMsg { uint32_t req = 0; uint8_t maxPlayers = 0; RoomProps filter; };
struct CreateMsg {
    uint32_t req = 0;
    std::string name;
    uint8_t maxPlayers = 2;
    RoomProps props;
    std::vector<std::string> lobbyKeys;
    uint8_t flags = 0;  // bit 0: created closed
};
// A random join that creates the room described when nothing matches, in one
// step: two seekers arriving together meet instead of each waiting alone in a
// room of their own. The filter is the room's lobby properties.
struct JoinOrCreateMsg { CreateMsg room; };
struct JoinNameMsg { uint32_t req = 0; std::string name; };
struct JoinTokenMsg { uint32_t req = 0; std::string name; uint64_t token = 0; };
struct LeaveMsg { uint32_t req = 0; };
struct SetOpenMsg { uint32_t req = 0; bool open = false; };
struct InstantiateMsg { uint32_t objectId = 0; std::string templateName; };
struct StateMsg { uint32_t tick = 0; std::vector<StateEntry> entries; };

using ClientMessage = std::variant<HelloMsg, PingMsg, ByeMsg, JoinRandomMsg, CreateMsg, JoinNameMsg,
                                   JoinTokenMsg, LeaveMsg, SetOpenMsg, InstantiateMsg, StateMsg,
                                   JoinOrCreateMsg>;

// server -> client
struct WelcomeMsg { uint32_t session = 0; uint16_t pingMs = 0, timeoutMs = 0, maxMessage = 0; };
struct PongMsg { uint32_t clientMs = 0, serverMs = 0; };
struct MemberInfo { uint32_t actor = 0; std::string nick; };
struct ObjectInfo { uint32_t actor = 0, objectId = 0; std::string templateName; };
struct JoinedMsg {
    uint32_t req = 0;
    std::string name;
    uint32_t myActor = 0, masterActor = 0;
    uint8_t maxPlayers = 0;
    bool open = true;
    RoomProps props;
    std::vector<MemberInfo> members;
    std::vector<ObjectInfo> objects;
};
struct FailedMsg { uint32_t req = 0; uint8_t op = 0; uint16_t code = 0; std::string detail; };
struct LeftMsg { uint32_t req = 0; };
struct RedirectMsg { uint32_t req = 0; std::string nodeUrl, name; uint64_t token = 0; };
struct PlayerJoinedMsg { uint32_t actor = 0; std::string nick; uint8_t count = 0; };
struct PlayerLeftMsg { uint32_t actor = 0; uint8_t reason = 0; uint8_t count = 0; };
struct MasterChangedMsg { uint32_t actor = 0; };
struct RoomUpdateMsg { bool open = false; };
struct ObjectCreatedMsg { ObjectInfo object; };
struct StateRelayMsg { uint32_t sender = 0, tick = 0; std::vector<StateEntry> entries; };

using ServerMessage = std::variant<WelcomeMsg, PongMsg, JoinedMsg, FailedMsg, LeftMsg, RedirectMsg,
                                   PlayerJoinedMsg, PlayerLeftMsg, MasterChangedMsg, RoomUpdateMsg,
                                   ObjectCreatedMsg, StateRelayMsg>;

std::vector<uint8_t> encodeClient(const ClientMessage& m);
std::optional<ClientMessage> decodeClient(std::span<const uint8_t> frame);

std::vector<uint8_t> encodeServer(const ServerMessage& m);
std::optional<ServerMessage> decodeServer(std::span<const uint8_t> frame);

// A relayed STATE built straight from the sender's frame without decoding it
// into entries again: the server checks entries in place, then only prefixes
// the sender's actor.
std::vector<uint8_t> relayStateFrame(uint32_t sender, std::span<const uint8_t> clientStateFrame);

// Room names are an optional fixed prefix of the duel plus 1-32 bytes of
// [A-Za-z0-9_.-].
bool validRoomName(std::string_view name);
bool validPropKey(std::string_view key);
