#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Messages.h"
#include "protocol/Protocol.h"

// Where rooms are listed and seats are counted. Every node of the service
// asks the directory before it seats anyone, so two joiners never both take the
// last seat, even on two machines. A seat claimed for a joiner is pending until
// the room's node confirms it with the claim's token, and counts as taken
// meanwhile; an unconfirmed claim gives its seat back when the token expires.
// A shared directory also keeps a lease per node: rooms of a node that stopped
// renewing it (killed, crashed, cut off) are neither found nor claimed, and
// any live node's sweep unlists them.
struct RoomEntry {
    std::string name;
    std::string node;  // the node that holds the room (its public URL)
    int maxPlayers = 2;
    int count = 0;     // members plus pending seats
    bool open = true;
    RoomProps props;
    std::vector<std::string> lobbyKeys;  // the properties random joins may filter on
};

struct SeatClaim {
    RoomError error = RoomError::None;
    std::string room;
    std::string node;
    uint64_t token = 0;
};

class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;

    // Lists a new room with its creator seated (count 1). NameTaken if listed.
    virtual RoomError create(const RoomEntry& entry) = 0;
    // Claims a seat in the oldest open room with a free seat whose lobby
    // properties equal every filter entry (and whose player limit is
    // maxPlayers, unless 0). NoMatch when there is none.
    virtual SeatClaim claimRandom(const RoomProps& filter, int maxPlayers) = 0;
    // RoomNotFound, RoomClosed or RoomFull, else a pending seat.
    virtual SeatClaim claimByName(const std::string& name) = 0;
    // Turns a pending seat into a member. SeatExpired when the token is unknown,
    // used, expired or for another room.
    virtual RoomError confirm(const std::string& name, uint64_t token) = 0;
    // Gives a pending seat back (the joiner never arrived).
    virtual void release(const std::string& name, uint64_t token) = 0;
    // A member left; the room is unlisted when nobody is left in it.
    virtual void leave(const std::string& name) = 0;
    virtual void setOpen(const std::string& name, bool open) = 0;
    // Unlists a room whatever its count (its node is shutting down).
    virtual void remove(const std::string& name) = 0;
    // Gives back the seats of expired tokens, and unlists the rooms of nodes
    // whose lease has lapsed.
    virtual void sweep() = 0;
    // Keeps this node's lease; called well inside the lease's length. False
    // when this node held no lease until now (it lapsed, or this is a new
    // process under the node's URL): whatever was listed under the node is
    // gone, and the caller relists the rooms it really holds.
    virtual bool keepAlive(const std::string& node) = 0;
    // Lists a room of this node again with entry.count members seated.
    // NameTaken when a live node holds a room of that name meanwhile.
    virtual RoomError relist(const RoomEntry& entry) = 0;
    virtual std::optional<RoomEntry> find(const std::string& name) = 0;
};
