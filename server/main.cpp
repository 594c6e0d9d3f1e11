// luminata-server: the room service of the online duel.
//   luminata-server [--host 127.0.0.1] [--port 7777] [--redis HOST:PORT --node-url ws://HOST:PORT]
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/MemoryDirectory.h"
#include "core/RoomServer.h"
#include "net/WsServer.h"
#include "redis/RedisDirectory.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: luminata-server [--host ADDR] [--port N] [--max-clients N]\n"
                 "                       [--redis HOST:PORT [--redis-prefix P]] [--node-url ws://HOST:PORT]\n"
                 "                       [--timeout-ms N] [--threads N (socket threads, default 1)]\n"
                 "                       [--doors N (upgrade threads, default %d)]\n"
                 "                       [--lease-ms N (node lease, default 10000)]\n",
                 WsServer::kDefaultDoors);
}

// Succeeds only if strtol stops at the terminating zero, so "7777x" is refused, and leaves port
// untouched on failure. 0 is accepted: for --port it means any free port.
bool parsePort(const char* text, uint16_t& port) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 65535) return false;
    port = static_cast<uint16_t>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1", redis, prefix = "lum:", nodeUrl;
    uint16_t port = 7777;
    int threads = 1;
    int doors = WsServer::kDefaultDoors;
    int leaseMs = RoomLimits::kNodeLeaseMs;
    ServerConfig config;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last without its value matches no branch below and ends in the usage
        // text with exit code 2.
        bool hasValue = i + 1 < argc;
        if (a == "--host" && hasValue) host = argv[++i];
        else if (a == "--port" && hasValue) {
            if (!parsePort(argv[++i], port)) return usage(), 2;
        } else if (a == "--redis" && hasValue) redis = argv[++i];
        else if (a == "--redis-prefix" && hasValue) prefix = argv[++i];
        else if (a == "--node-url" && hasValue) nodeUrl = argv[++i];
        else if (a == "--threads" && hasValue) {
            threads = std::atoi(argv[++i]);
            // atoi turns text that is not a number into 0, which this range check also refuses.
            if (threads < 1 || threads > 64) return usage(), 2;
        } else if (a == "--doors" && hasValue) {
            doors = std::atoi(argv[++i]);
            if (doors < 1 || doors > 64) return usage(), 2;
        } else if (a == "--max-clients" && hasValue) config.maxSessions = std::strtoul(argv[++i], nullptr, 10);
        else if (a == "--timeout-ms" && hasValue) {
            // Tests shorten the heartbeat timeout; the ping interval follows it.
            long ms = std::strtol(argv[++i], nullptr, 10);
            if (ms < 500 || ms > 60000) return usage(), 2;
            config.timeoutMs = static_cast<int>(ms);
            // At least five pings fit into the timeout: 500 ms gives a ping every 100 ms. A longer
            // timeout never raises the interval above its default.
            config.pingMs = std::min(config.pingMs, static_cast<int>(ms / 5));
        }
        else if (a == "--lease-ms" && hasValue) {
            // Tests shorten the lease; renewals stay three to a lease.
            long ms = std::strtol(argv[++i], nullptr, 10);
            if (ms < 600 || ms > 600000) return usage(), 2;
            // The directory gets the lease length and the room logic the renewal interval, so both
            // must change together: 600 ms means a renewal every 200 ms.
            leaseMs = static_cast<int>(ms);
            config.leaseRefreshMs = leaseMs / 3;
        }
        else return usage(), 2;
    }

    // Declared outside the try block because RoomServer keeps a reference to it: the directory has
    // to be destroyed last.
    std::unique_ptr<RoomDirectory> directory;
    if (!redis.empty()) {
        // Splits at the last colon, so the host part may itself contain colons.
        auto colon = redis.rfind(':');
        uint16_t redisPort = 0;
        if (colon == std::string::npos || !parsePort(redis.c_str() + colon + 1, redisPort)) return usage(), 2;
        auto r = std::make_unique<RedisDirectory>(redis.substr(0, colon), redisPort, prefix,
                                                  RoomLimits::kSeatTokenMs, leaseMs);
        // Exit code 1 marks a failure at run time, 2 a bad command line.
        if (!r->connected()) {
            std::fprintf(stderr, "luminata-server: cannot reach Redis at %s\n", redis.c_str());
            return 1;
        }
        directory = std::move(r);
    } else {
        directory = std::make_unique<MemoryDirectory>(RoomLimits::kSeatTokenMs, MemoryDirectory::Clock{}, leaseMs);
    }

    try {
        RoomServer rooms(*directory, config);
        // Binds here, and a failure throws to the handler below. Clients are served only once
        // run() starts, which leaves room to set the node URL before the first tick takes the
        // lease under it.
        WsServer server(rooms, host, port, threads, doors);
        // With port 0 this node's address is only known once bound, and rooms
        // listed in a shared directory carry it.
        rooms.setNodeUrl(nodeUrl.empty() ? "ws://" + host + ":" + std::to_string(server.port()) : nodeUrl);
        std::printf("luminata-server listening on %s:%u as %s\n", host.c_str(), server.port(),
                    rooms.config().nodeUrl.c_str());
        // Output to a pipe is buffered in full, so without the flush a process waiting for this
        // line would not see it while run() blocks.
        std::fflush(stdout);
        server.run();
        // Stopped: a second SIGTERM must not kill us on the way out (the
        // listener's signal handling ends with it).
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGTERM);
        sigaddset(&stopSignals, SIGINT);
        // run() has joined its socket and door threads by now, so masking the signals in this
        // thread is enough; one that arrives stays pending until exit.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        std::printf("luminata-server stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "luminata-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
