/*
 * Carries room frames over a WebSocket with asynchronous I/O that advances only when the owner
 * polls. Opening runs through resolve, connect and handshake, after which one read is kept pending
 * and writes go out one by one from a queue. All handlers run on the polling thread, so the state
 * flags need no locks. Closing first drains the queue, then performs the closing handshake.
 */
#include "platform/WsRoomTransport.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>

#include "protocol/Protocol.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Handlers capture the Impl by address: the I/O context is its first member,
// so it outlives the socket and drops any handler left pending without running it.
struct WsRoomTransport::Impl {
    asio::io_context io{1};
    tcp::resolver resolver{io};
    websocket::stream<beast::tcp_stream> ws{io};
    beast::flat_buffer buffer;
    std::deque<std::vector<uint8_t>> out;
    Events events;
    std::string host;
    bool opened = false, writing = false, closing = false, done = false;

    // Ends the connection once; the done flag makes later errors silent. It is set before the
    // callback, so a send() or close() made there does nothing.
    void fail(uint16_t code) {
        if (done) return;
        done = true;
        beast::error_code ec;
        beast::get_lowest_layer(ws).socket().close(ec);
        if (events.closed) events.closed(code);
    }

    void start(const std::string& url) {
        std::string rest = url;
        if (rest.starts_with("ws://")) rest = rest.substr(5);
        auto slash = rest.find('/');
        if (slash != std::string::npos) rest = rest.substr(0, slash);
        auto colon = rest.rfind(':');
        // Posted rather than called, so that the closed event fires from poll() and not inside
        // open().
        if (colon == std::string::npos) return asio::post(io, [self = this] { self->fail(0); });
        host = rest.substr(0, colon);
        std::string port = rest.substr(colon + 1);
        resolver.async_resolve(host, port, [self = this](beast::error_code ec, tcp::resolver::results_type r) {
            if (ec) return self->fail(0);
            beast::get_lowest_layer(self->ws).expires_after(std::chrono::seconds(5));
            beast::get_lowest_layer(self->ws).async_connect(r, [self](beast::error_code ec, tcp::endpoint) {
                if (ec) return self->fail(0);
                // The connect deadline must be lifted, or it would still cut the connection after
                // 5 seconds; the WebSocket stream's own timeouts take over.
                beast::get_lowest_layer(self->ws).expires_never();
                beast::get_lowest_layer(self->ws).socket().set_option(tcp::no_delay(true));
                websocket::stream_base::timeout t{};
                t.handshake_timeout = std::chrono::seconds(5);
                t.idle_timeout = websocket::stream_base::none();  // the client's own heartbeat decides
                t.keep_alive_pings = false;
                self->ws.set_option(t);
                self->ws.binary(true);
                self->ws.read_message_max(RoomLimits::kMaxFrame);
                self->ws.async_handshake(self->host, "/", [self](beast::error_code ec) {
                    if (ec) return self->fail(0);
                    // Set before the callback, so that a send() made inside it starts writing at
                    // once.
                    self->opened = true;
                    if (self->events.opened) self->events.opened();
                    self->read();
                    // Starts on frames queued before the handshake, unless the callback's own
                    // send() already did.
                    if (!self->out.empty() && !self->writing) self->write();
                });
            });
        });
    }

    void read() {
        ws.async_read(buffer, [self = this](beast::error_code ec, size_t) {
            // The reason code is 0 when the peer sent no close frame, which matches the meaning of
            // 0 in the closed event.
            if (ec) return self->fail(self->ws.reason().code);
            if (self->events.message && !self->done) {
                auto d = self->buffer.cdata();
                // The span points into the read buffer, which is cleared right after, so a
                // receiver must copy what it keeps.
                self->events.message(std::span<const uint8_t>(static_cast<const uint8_t*>(d.data()), d.size()));
            }
            self->buffer.clear();
            if (!self->done) self->read();
        });
    }

    void write() {
        if (done || !opened) return;
        writing = true;
        // The stream allows one write at a time, and the frame must stay in the queue until it
        // completes. Appending to a deque leaves its front in place.
        ws.async_write(asio::buffer(out.front()), [self = this](beast::error_code ec, size_t) {
            self->writing = false;
            if (ec) return self->fail(0);
            self->out.pop_front();
            if (!self->out.empty()) return self->write();
            // Reached only with an empty queue, so frames sent before close() go out first.
            if (self->closing) self->closeNow();
        });
    }

    void closeNow() {
        if (done) return;
        // No WebSocket session exists before the handshake, so there is nothing to close politely
        // and the socket is just dropped.
        if (!opened) return fail(0);
        ws.async_close(websocket::close_code::normal, [self = this](beast::error_code) {
            self->done = true;
            beast::error_code ec;
            beast::get_lowest_layer(self->ws).socket().close(ec);
        });
    }
};

WsRoomTransport::WsRoomTransport() : impl_(std::make_unique<Impl>()) {}

WsRoomTransport::~WsRoomTransport() {
    // Let a BYE and the closing handshake go out, briefly: the peer learns at
    // once instead of after its timeout.
    if (impl_->opened && !impl_->done) {
        // The callbacks may refer to an owner that is being destroyed, so none may fire during the
        // final run.
        impl_->events = {};
        if (!impl_->closing) close();
        if (impl_->io.stopped()) impl_->io.restart();
        // Blocks the caller for at most 200 ms, and returns earlier once no work is left.
        impl_->io.run_for(std::chrono::milliseconds(200));
    }
}

void WsRoomTransport::open(const std::string& url, Events events) {
    impl_->events = std::move(events);
    impl_->start(url);
}

void WsRoomTransport::send(std::vector<uint8_t> frame) {
    if (impl_->done || impl_->closing) return;
    impl_->out.push_back(std::move(frame));
    if (impl_->opened && !impl_->writing) impl_->write();
}

// If a write is running, its completion handler calls closeNow() after the queue is empty. Frames
// offered after this point are discarded.
void WsRoomTransport::close() {
    if (impl_->done || impl_->closing) return;
    impl_->closing = true;
    impl_->events.closed = nullptr;  // a close we asked for is no loss to report
    if (!impl_->writing) impl_->closeNow();
}

void WsRoomTransport::poll() {
    // A context that ran out of work counts as stopped, and would run nothing more until
    // restarted.
    if (impl_->io.stopped()) impl_->io.restart();
    impl_->io.poll();
}
