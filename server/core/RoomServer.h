#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/RoomDirectory.h"
#include "core/ServerConfig.h"
#include "core/SessionLink.h"
#include "core/TokenBucket.h"
#include "protocol/Messages.h"

// The room logic of one node, apart from any transport: sessions, rooms,
// seats, masters, cached objects and the relay. Single-threaded; times are
// milliseconds of a steady clock handed in by the caller. Nothing a client
// says about counts, actors, owners or masters is taken on trust.
class RoomServer {
public:
    RoomServer(RoomDirectory& directory, ServerConfig config);
    ~RoomServer();

    // A new connection; returns its session id, or 0 when the server is full
    // (the link is then closed).
    uint32_t open(SessionLink& link, int64_t nowMs);
    void receive(uint32_t session, std::span<const uint8_t> frame, int64_t nowMs);
    // The transport lost the connection (or finished closing it).
    void closed(uint32_t session);
    // Heartbeat timeouts, expired seats and this node's lease.
    void tick(int64_t nowMs);
    // Tells every client and unlists this node's rooms.
    void shutdown();

    size_t sessionCount() const { return sessions_.size(); }
    size_t roomCount() const { return rooms_.size(); }
    const ServerConfig& config() const { return config_; }
    // Before the first room: the lease is taken under this URL.
    void setNodeUrl(std::string url) { config_.nodeUrl = std::move(url); }

private:
    struct Session;
    struct Room;

    void handle(Session& s, const ClientMessage& m, std::span<const uint8_t> frame, int64_t nowMs);
    void onHello(Session& s, const HelloMsg& m);
    void onJoinRandom(Session& s, const JoinRandomMsg& m);
    void onCreate(Session& s, const CreateMsg& m, Op op = Op::Create);
    void onJoinOrCreate(Session& s, const JoinOrCreateMsg& m);
    bool validCreate(const CreateMsg& m) const;
    void onJoinName(Session& s, const JoinNameMsg& m);
    void onJoinToken(Session& s, const JoinTokenMsg& m);
    void onLeave(Session& s, const LeaveMsg& m);
    void onSetOpen(Session& s, const SetOpenMsg& m);
    void onInstantiate(Session& s, const InstantiateMsg& m);
    void onState(Session& s, const StateMsg& m, std::span<const uint8_t> frame);

    // A claimed seat: seat here, or send the joiner to the room's node.
    void takeSeat(Session& s, uint32_t req, Op op, const SeatClaim& claim);
    void seat(Session& s, Room& room, uint32_t req);
    void leaveRoom(Session& s, LeaveReason reason);
    void releaseHeld(Session& s);
    void kill(uint32_t session, CloseCode code, LeaveReason reason);
    void fail(Session& s, uint32_t req, Op op, RoomError code, std::string detail = {});
    void send(Session& s, const ServerMessage& m);
    void broadcast(Room& room, std::span<const uint8_t> frame, uint32_t exceptActor);
    void renewLease();

    RoomDirectory& directory_;
    ServerConfig config_;
    uint32_t nextSession_ = 1;
    std::unordered_map<uint32_t, std::unique_ptr<Session>> sessions_;
    std::unordered_map<std::string, std::unique_ptr<Room>> rooms_;
    int64_t lastSweep_ = 0;
    std::optional<int64_t> lastLease_;
    bool leased_ = false;
    bool relistDue_ = false;
};
