#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include "core/RoomDirectory.h"

// The directory of a single server process: everything in memory, no locks
// (the server runs one thread).
class MemoryDirectory final : public RoomDirectory {
public:
    using Clock = std::function<int64_t()>;  // milliseconds
    explicit MemoryDirectory(int tokenMs = RoomLimits::kSeatTokenMs, Clock clock = {});

    RoomError create(const RoomEntry& entry) override;
    SeatClaim claimRandom(const RoomProps& filter, int maxPlayers) override;
    SeatClaim claimByName(const std::string& name) override;
    RoomError confirm(const std::string& name, uint64_t token) override;
    void release(const std::string& name, uint64_t token) override;
    void leave(const std::string& name) override;
    void setOpen(const std::string& name, bool open) override;
    void remove(const std::string& name) override;
    void sweep() override;
    std::optional<RoomEntry> find(const std::string& name) override;

private:
    struct Listed {
        RoomEntry entry;
        uint64_t seq = 0;
        std::map<uint64_t, int64_t> pending;  // token -> expiry
    };
    using IndexKey = std::pair<std::string, int32_t>;
    using Index = std::set<std::pair<uint64_t, std::string>>;

    int64_t now() const;
    bool available(const Listed& l) const;
    void unindex(const Listed& l);
    void reindex(const Listed& l);
    SeatClaim claim(Listed& l);
    void drop(std::unordered_map<std::string, Listed>::iterator it);

    int tokenMs_;
    Clock clock_;
    uint64_t seq_ = 0;
    std::mt19937_64 rng_;
    std::unordered_map<std::string, Listed> rooms_;
    Index all_;                          // available rooms, oldest first
    std::map<IndexKey, Index> byProp_;   // available rooms per lobby property value
    std::unordered_map<uint64_t, std::string> tokens_;
};
