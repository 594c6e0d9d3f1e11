#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/MemoryDirectory.h"
#include "core/RoomServer.h"
#include "platform/RoomTransport.h"

// The room server's own logic in this process, reached without sockets: the
// client and the server speak the same frames as over the network, delivered
// when the client polls. For fast tests of the lobby, the duel and the client.
class LoopbackNode {
public:
    using Clock = std::function<int64_t()>;  // milliseconds
    // With a shared directory several nodes form one service (joiners are sent
    // to the room's node as over the network).
    LoopbackNode(std::string url, Clock clock, RoomDirectory* shared = nullptr);

    RoomServer& server() { return server_; }
    RoomDirectory& directory() { return *directory_; }
    const std::string& url() const { return url_; }
    int64_t now() const { return clock_(); }

private:
    std::string url_;
    Clock clock_;
    std::unique_ptr<MemoryDirectory> own_;
    RoomDirectory* directory_;
    RoomServer server_;
};

// Nodes by URL, for the transports to find.
class LoopbackNetwork {
public:
    void add(LoopbackNode& node) { nodes_[node.url()] = &node; }
    LoopbackNode* find(const std::string& url) const;
    std::function<std::unique_ptr<RoomTransport>()> factory();

private:
    std::map<std::string, LoopbackNode*> nodes_;
};

class LoopbackRoomTransport final : public RoomTransport, private SessionLink {
public:
    explicit LoopbackRoomTransport(LoopbackNetwork& network) : network_(network) {}
    ~LoopbackRoomTransport() override;

    void open(const std::string& url, Events events) override;
    void send(std::vector<uint8_t> frame) override;
    void close() override;
    void poll() override;

private:
    // SessionLink: the server's side of this connection.
    void send(std::span<const uint8_t> frame) override;
    void close(CloseCode code) override;

    struct Incoming {
        std::vector<uint8_t> frame;
        std::optional<uint16_t> closeCode;
    };

    LoopbackNetwork& network_;
    LoopbackNode* node_ = nullptr;
    Events events_;
    uint32_t session_ = 0;
    bool opening_ = false, done_ = false, serverClosed_ = false;
    std::deque<std::vector<uint8_t>> outgoing_;
    std::deque<Incoming> incoming_;
};
