#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include "core/RoomDirectory.h"

// The directory of a single server process: everything in memory, no locks
// (the server runs one thread). It keeps node leases like a shared directory
// does, on its own clock, so both behave alike under one contract.
class MemoryDirectory final : public RoomDirectory {
public:
    using Clock = std::function<int64_t()>;  // milliseconds
    explicit MemoryDirectory(int tokenMs = RoomLimits::kSeatTokenMs, Clock clock = {},
                             int leaseMs = RoomLimits::kNodeLeaseMs);

    RoomError create(const RoomEntry& entry) override;
    SeatClaim claimRandom(const RoomProps& filter, int maxPlayers) override;
    SeatClaim claimByName(const std::string& name) override;
    RoomError confirm(const std::string& name, uint64_t token) override;
    void release(const std::string& name, uint64_t token) override;
    void leave(const std::string& name) override;
    void setOpen(const std::string& name, bool open) override;
    void remove(const std::string& name) override;
    void sweep() override;
    bool keepAlive(const std::string& node) override;
    RoomError relist(const RoomEntry& entry) override;
    std::optional<RoomEntry> find(const std::string& name) override;

private:
    struct Listed {
        RoomEntry entry;
        uint64_t seq = 0;
        std::map<uint64_t, int64_t> pending;  // token -> expiry
    };
    using IndexKey = std::pair<std::string, int32_t>;
    using Index = std::set<std::pair<uint64_t, std::string>>;

    using Rooms = std::unordered_map<std::string, Listed>;

    int64_t now() const;
    bool live(const std::string& node) const;
    // A dead node's room of that name is unlisted on the way; false if none is left.
    bool liveRoom(Rooms::iterator it);
    RoomError list(const RoomEntry& entry, bool again);
    bool available(const Listed& l) const;
    void unindex(const Listed& l);
    void reindex(const Listed& l);
    SeatClaim claim(Listed& l);
    void drop(Rooms::iterator it);

    int tokenMs_;
    Clock clock_;
    int leaseMs_;
    std::unordered_map<std::string, int64_t> leases_;  // node -> expiry
    uint64_t seq_ = 0;
    std::mt19937_64 rng_;
    Rooms rooms_;
    Index all_;                          // available rooms, oldest first
    std::map<IndexKey, Index> byProp_;   // available rooms per lobby property value
    std::unordered_map<uint64_t, std::string> tokens_;
};
