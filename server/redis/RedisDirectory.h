#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/RoomDirectory.h"

struct redisContext;
struct redisReply;

// The directory shared by several server processes through one Redis. Each
// operation is one Lua script, so a claim, confirm or leave is atomic across
// nodes; seat tokens expire by Redis's own clock. Calls block the caller for one
// round trip; a lost connection is retried on the next call, and meanwhile
// every claim fails as ServiceUnavailable. Each directory object is one node
// process: its lease carries a random id of its own, so a process that
// restarts under the same URL is told apart from the one that died.
class RedisDirectory final : public RoomDirectory {
public:
    RedisDirectory(std::string host, uint16_t port, std::string prefix = "lum:",
                   int tokenMs = RoomLimits::kSeatTokenMs, int leaseMs = RoomLimits::kNodeLeaseMs);
    ~RedisDirectory() override;
    RedisDirectory(const RedisDirectory&) = delete;
    RedisDirectory& operator=(const RedisDirectory&) = delete;

    bool connected();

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
    // Runs a script with ARGV = prefix + args; null when Redis is unreachable
    // or answered with an error.
    redisReply* eval(const char* script, const std::vector<std::string>& args);
    redisReply* command(const std::vector<std::string>& argv);
    uint64_t newToken();
    RoomError list(const RoomEntry& entry, int count, bool again);

    std::string host_;
    uint16_t port_;
    std::string prefix_;
    int tokenMs_;
    int leaseMs_;
    std::string processId_;
    redisContext* ctx_ = nullptr;
    std::mt19937_64 rng_;
};
