#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "protocol/Protocol.h"

struct ServerConfig {
    std::string appId = "luminata";
    // This node's address as clients reach it; rooms listed in a shared
    // directory carry it, and joiners of a room on another node are sent there.
    std::string nodeUrl = "ws://127.0.0.1:7777";
    size_t maxSessions = 20000;
    // The only templates clients may instantiate.
    std::set<std::string> templates = {"NetBattleController"};
    int pingMs = RoomLimits::kPingMs;
    int timeoutMs = RoomLimits::kTimeoutMs;
    int helloMs = RoomLimits::kHelloMs;
    // How often this node renews its lease in the directory: well inside the
    // lease, so one slow renewal does not unlist its rooms.
    int leaseRefreshMs = RoomLimits::kNodeLeaseMs / 3;
    // Consecutive refused messages (rate limits) before the connection is
    // closed as abusive.
    int abuseStrikes = 40;
};
