/*
 * Connects a client transport to a room server object in the same process. Client frames wait in
 * outgoing_ and server frames in incoming_; poll() moves both, client to server first, so a reply
 * queued while the server handles a frame is delivered in the same poll. open() only looks the
 * node up, and the first poll() after it starts the session.
 */
#include "platform/LoopbackRoomTransport.h"

// Members initialise in declaration order, so the directory exists before the server takes a
// reference to it. A shared directory stays the caller's and must outlive the node.
LoopbackNode::LoopbackNode(std::string url, Clock clock, RoomDirectory* shared)
    : url_(std::move(url)),
      clock_(std::move(clock)),
      own_(shared ? nullptr : std::make_unique<MemoryDirectory>(RoomLimits::kSeatTokenMs, clock_)),
      directory_(shared ? shared : own_.get()),
      server_(*directory_, [&] {
          ServerConfig c;
          c.nodeUrl = url_;
          return c;
      }()) {}

LoopbackNode* LoopbackNetwork::find(const std::string& url) const {
    auto it = nodes_.find(url);
    return it == nodes_.end() ? nullptr : it->second;
}

std::function<std::unique_ptr<RoomTransport>()> LoopbackNetwork::factory() {
    return [this] { return std::make_unique<LoopbackRoomTransport>(*this); };
}

LoopbackRoomTransport::~LoopbackRoomTransport() {
    if (node_ && session_ && !serverClosed_) node_->server().closed(session_);
}

void LoopbackRoomTransport::open(const std::string& url, Events events) {
    events_ = std::move(events);
    node_ = network_.find(url);
    opening_ = true;
}

void LoopbackRoomTransport::send(std::vector<uint8_t> frame) {
    if (!done_) outgoing_.push_back(std::move(frame));
}

void LoopbackRoomTransport::close() {
    if (done_) return;
    done_ = true;
    if (node_ && session_ && !serverClosed_) {
        // Whatever was sent before the close still reaches the server (a BYE).
        for (auto& f : outgoing_) node_->server().receive(session_, f, node_->now());
        // Handling the last frames may have made the server close this session itself, so the flag
        // is tested again.
        if (!serverClosed_) node_->server().closed(session_);
    }
    serverClosed_ = true;
    outgoing_.clear();
    incoming_.clear();
}

void LoopbackRoomTransport::poll() {
    if (done_) return;
    if (opening_) {
        opening_ = false;
        if (!node_) {
            done_ = true;
            if (events_.closed) events_.closed(0);  // refused: nobody at that address
            return;
        }
        // A session of 0 counts as none: opened does not fire and no frame is passed on.
        session_ = node_->server().open(*this, node_->now());
        if (session_ && events_.opened) events_.opened();
    }
    if (done_) return;
    if (node_) node_->server().tick(node_->now());
    while (!outgoing_.empty() && !serverClosed_ && session_) {
        auto f = std::move(outgoing_.front());
        outgoing_.pop_front();
        node_->server().receive(session_, f, node_->now());
    }
    while (!incoming_.empty() && !done_) {
        // Taken off the queue before the callback, which may call close() and clear incoming_.
        Incoming in = std::move(incoming_.front());
        incoming_.pop_front();
        if (in.closeCode) {
            done_ = true;
            if (events_.closed) events_.closed(*in.closeCode);
            return;
        }
        if (events_.message) events_.message(in.frame);
    }
}

void LoopbackRoomTransport::send(std::span<const uint8_t> frame) {
    if (!serverClosed_) incoming_.push_back({std::vector<uint8_t>(frame.begin(), frame.end()), std::nullopt});
}

void LoopbackRoomTransport::close(CloseCode code) {
    if (serverClosed_) return;
    serverClosed_ = true;
    // Queued behind earlier frames, so the client reads those before it learns of the close.
    incoming_.push_back({{}, static_cast<uint16_t>(code)});
}
