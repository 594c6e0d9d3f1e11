#pragma once

#include <memory>

#include "platform/RoomTransport.h"

// The room client's WebSocket connection. It owns a private I/O context that
// poll() runs without blocking, so every event lands on the game's thread.
// The Beast headers stay in WsRoomTransport.cpp.
class WsRoomTransport final : public RoomTransport {
public:
    WsRoomTransport();
    ~WsRoomTransport() override;

    void open(const std::string& url, Events events) override;
    void send(std::vector<uint8_t> frame) override;
    void close() override;
    void poll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
