#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Messages.h"
#include "protocol/Protocol.h"
#include "protocol/TypedStream.h"

// A networked object: created from a template name by one player (its owner)
// and copied to everyone in the room. Each serialisation tick the owner's
// `write` fills an ordered typed stream; on every other client `read` gets the
// same values in the same order. A reader should read into locals and apply
// them only if the stream is still ok() at the end: a short read or a value of
// the wrong type fails the stream, the service reports it as a desync, and
// nothing half-read may stick.
struct NetView {
    uint32_t id = 0;
    uint32_t owner = 0;
    std::string templateName;
    std::function<void(TypedWriter&)> write;
    std::function<void(TypedReader&)> read;
    bool mine = false;
};

struct RoomOptions {
    int maxPlayers = 2;
    RoomProps props;                     // custom int properties
    std::vector<std::string> lobbyKeys;  // which of them random joins may filter on
    bool open = true;
};

// The callbacks the lobby and the duel handle. All of them run inside
// service(), on the game's thread. Failures carry a code and a short detail.
struct RoomCallbacks {
    std::function<void()> connectedToMaster;
    std::function<void(RoomError cause)> disconnected;
    std::function<void(RoomError code, const std::string& detail)> joinRandomFailed;
    std::function<void()> joinedRoom;
    std::function<void(RoomError code, const std::string& detail)> createRoomFailed;
    std::function<void(RoomError code, const std::string& detail)> joinRoomFailed;
    std::function<void()> leftRoom;
    std::function<void(uint32_t actor)> playerEntered;
    std::function<void(uint32_t actor)> playerLeft;
    std::function<void(uint32_t actor)> masterChanged;
    // Another player's networked object arrived (also for those cached before
    // this client joined): attach its reader here.
    std::function<void(NetView& view)> objectCreated;
    // Everything else that went wrong: a refused request, a rate limit, a desync.
    std::function<void(RoomError code, const std::string& detail)> error;
};

// The realtime multiplayer service as the game sees it.
class RoomService {
public:
    virtual ~RoomService() = default;

    RoomCallbacks callbacks;

    virtual void connect() = 0;
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;

    virtual void joinRandomRoom(const RoomProps& filter, int maxPlayers) = 0;
    virtual void createRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual void joinRoom(const std::string& name) = 0;
    // A random join by the room's lobby properties that creates the room when
    // nothing matches, atomically (two seekers at once still meet). Fails
    // through joinRandomFailed.
    virtual void joinOrCreateRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual void leaveRoom() = 0;
    // Closing a room keeps new players out (random and by name).
    virtual void setRoomOpen(bool open) = 0;

    virtual bool inRoom() const = 0;
    virtual const std::string& roomName() const = 0;
    virtual int playerCount() const = 0;
    virtual bool isMasterClient() const = 0;
    virtual uint32_t localActor() const = 0;

    // Creates an object this client owns; null when not in a room or over the
    // per-player cap. The view lives until the room is left.
    virtual NetView* instantiate(const std::string& templateName) = 0;
    virtual void setSerializationRate(int perSecond) = 0;
    virtual void setSendRate(int perSecond) = 0;

    // Called once per frame: runs the network, fires the callbacks, ticks
    // heartbeats and serialisation.
    virtual void service() = 0;

    // The room server's address, host:port: the setting LUMINATA_ROOM_SERVER
    // (host:port, "ws://" optional), else 127.0.0.1:7777.
    static std::string configuredServer();
    // The service the lobby uses: the network client for that address.
    static std::unique_ptr<RoomService> makeNetworkService(const std::string& nick);
};
