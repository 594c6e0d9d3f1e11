/*
 * Declares a client that holds one server session, at most one pending join and a local copy of
 * the current room. Accepted requests return at once and their outcome arrives as a callback
 * during a later service(), so the owner has to keep calling it for anything to progress. phase_
 * decides which calls are accepted, and the room fields are meaningful only between a join and the
 * matching leave or loss.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/RoomService.h"
#include "platform/RoomTransport.h"

// The room service client over any transport: the WebSocket one for play, the
// in-process loopback for tests. Everything arrives through service().
class RoomClient final : public RoomService {
public:
    // All but the url is sent in the hello message each time a link opens, including a redirect's.
    struct Settings {
        std::string url = "ws://127.0.0.1:7777";
        std::string appId = "luminata";
        std::string appVersion = "1";
        std::string nick;
    };
    using TransportFactory = std::function<std::unique_ptr<RoomTransport>()>;
    using Clock = std::function<int64_t()>;  // milliseconds

    // Does not connect. The factory is called again for every redirect, so it must return a new
    // transport each time. An empty clock selects the steady clock.
    RoomClient(Settings settings, TransportFactory makeTransport, Clock clock = {});
    ~RoomClient() override;

    void connect() override;
    void disconnect() override;
    // False while a join or leave is in progress, although the link is up then.
    bool isConnected() const override { return phase_ == Phase::Lobby || phase_ == Phase::InRoom; }

    void joinRandomRoom(const RoomProps& filter, int maxPlayers) override;
    void createRoom(const std::string& name, const RoomOptions& options) override;
    void joinRoom(const std::string& name) override;
    void joinOrCreateRoom(const std::string& name, const RoomOptions& options) override;
    void leaveRoom() override;
    void setRoomOpen(bool open) override;

    bool inRoom() const override { return phase_ == Phase::InRoom; }
    const std::string& roomName() const override { return room_; }
    int playerCount() const override { return static_cast<int>(members_.size()); }
    bool isMasterClient() const override { return inRoom() && master_ == actor_; }
    // 0 when not in a room.
    uint32_t localActor() const override { return actor_; }

    NetView* instantiate(const std::string& templateName) override;
    void setSerializationRate(int perSecond) override;
    void setSendRate(int perSecond) override;
    void service() override;

    // Open or not, for the lobby's checks and tests.
    bool roomOpen() const { return roomOpen_; }
    uint32_t masterActor() const { return master_; }
    std::vector<NetView*> views();
    // Desyncs seen (reads that failed): the duel treats any as a lost peer.
    int desyncs() const { return desyncs_; }

private:
    // The usual path is Idle, Connecting, Lobby, Joining, InRoom, Leaving and back to Lobby. A
    // failed join returns to Lobby, and a lost link leads to Idle from any phase.
    enum class Phase { Idle, Connecting, Lobby, Joining, InRoom, Leaving };
    struct Pending {
        uint32_t req = 0;
        Op op = Op::JoinRandom;  // what the player asked for (a redirect keeps it)
    };

    int64_t now() const;
    void openPrimary(const std::string& url);
    RoomTransport::Events eventsFor(RoomTransport* t);
    void onMessage(std::span<const uint8_t> frame, bool fromRedirect);
    void onServerMessage(const ServerMessage& m, bool fromRedirect);
    void onJoined(const JoinedMsg& m, bool fromRedirect);
    void onFailed(const FailedMsg& m);
    void onRedirect(const RedirectMsg& m);
    void lost(RoomError cause);
    void failRequest(Op op, RoomError code, const std::string& detail);
    bool beginRequest(Op op);
    void send(const ClientMessage& m);
    void clearRoom();
    void addView(const ObjectInfo& info, bool mine);
    void serializeTick();
    void flush();
    void dropRedirect();

    Settings settings_;
    TransportFactory makeTransport_;
    Clock clock_;
    std::unique_ptr<RoomTransport> link_;
    std::unique_ptr<RoomTransport> redirect_;  // the room's node while we move there
    // The seat granted by the redirect, kept until the room's node sends its welcome and can be
    // given the token.
    std::optional<RedirectMsg> redirectSeat_;
    Phase phase_ = Phase::Idle;
    std::optional<Pending> pending_;
    uint32_t nextReq_ = 1;
    int64_t lastHeard_ = 0, lastPing_ = 0;
    // Defaults that hold until the server's welcome replaces them.
    int pingMs_ = RoomLimits::kPingMs, timeoutMs_ = RoomLimits::kTimeoutMs;

    std::string room_;
    uint32_t actor_ = 0, master_ = 0;
    bool roomOpen_ = true;
    std::vector<uint32_t> members_;
    std::deque<NetView> views_;  // stable addresses
    // Low part of the next object id. It starts at 1 in each room.
    uint32_t nextObject_ = 1;
    int serializeMs_ = 100, sendMs_ = 100;
    int64_t lastSerialize_ = 0, lastSend_ = 0;
    uint32_t tick_ = 0;
    std::vector<std::unique_ptr<RoomTransport>> retired_;  // freed after the poll that ended them
    // Ticks serialised but not yet sent, oldest first; needed because serialising and sending run
    // at separate rates.
    std::deque<StateMsg> outbox_;
    int desyncs_ = 0;
};
