#pragma once

#include <cstdint>
#include <span>

#include "protocol/Protocol.h"

// What the room logic needs from one client connection. The transport copies
// what send() gets, and reports the connection's end to the server later, never
// from inside send() or close().
class SessionLink {
public:
    virtual ~SessionLink() = default;
    virtual void send(std::span<const uint8_t> frame) = 0;
    virtual void close(CloseCode code) = 0;
};
