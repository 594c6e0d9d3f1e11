#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// One connection of the room client to one server node. Events fire only from
// poll(), never from inside open(), send() or close().
class RoomTransport {
public:
    struct Events {
        std::function<void()> opened;
        std::function<void(std::span<const uint8_t> frame)> message;
        // The connection is gone: the server's close code, or 0 when it was
        // lost without one (refused, reset).
        std::function<void(uint16_t closeCode)> closed;
    };

    virtual ~RoomTransport() = default;
    // url: "ws://host:port" or "host:port".
    virtual void open(const std::string& url, Events events) = 0;
    virtual void send(std::vector<uint8_t> frame) = 0;
    virtual void close() = 0;
    virtual void poll() = 0;
};
