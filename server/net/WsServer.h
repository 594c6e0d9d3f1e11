#pragma once

#include <cstdint>
#include <memory>
#include <string>

class RoomServer;

// The WebSocket transport of the room server: binary frames, one message per
// frame. The Beast headers stay in WsServer.cpp.
class WsServer {
public:
    // Binds at once (port 0 picks a free one); throws on failure. `threads`
    // carry the sockets; the room logic always runs on one of them at a time.
    // `doors` take new connections through the WebSocket upgrade.
    WsServer(RoomServer& rooms, const std::string& host, uint16_t port, int threads = 1,
             int doors = kDefaultDoors);

    static constexpr int kDefaultDoors = 2;
    ~WsServer();

    uint16_t port() const;
    // Serves until SIGTERM/SIGINT or stop(): then every client is told
    // (close 4005), sockets are closed, and run() returns.
    void run();
    // Callable from any thread.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
