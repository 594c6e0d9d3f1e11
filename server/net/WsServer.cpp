#include "net/WsServer.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <unordered_set>

#include "core/RoomServer.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// What one slow reader may have queued before it is dropped.
constexpr size_t kMaxQueuedBytes = 256 * 1024;

class Connection;

struct Registry {
    std::unordered_set<std::shared_ptr<Connection>> live;
    std::function<void()> emptied;  // set while shutting down
};

class Connection final : public SessionLink, public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, RoomServer& rooms, Registry& registry)
        : ws_(std::move(socket)), rooms_(rooms), registry_(registry) {}

    void start() {
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
        websocket::stream_base::timeout t{};
        t.handshake_timeout = std::chrono::seconds(5);  // also bounds the closing handshake
        t.idle_timeout = websocket::stream_base::none();  // heartbeats are the room logic's
        t.keep_alive_pings = false;
        ws_.set_option(t);
        ws_.binary(true);
        // Whole messages over the limit are refused below with our own close code;
        // this only bounds what Beast buffers per frame meanwhile.
        ws_.read_message_max(64 * 1024);
        ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->finish();
            self->id_ = self->rooms_.open(*self, nowMs());
            if (self->id_ == 0) return;  // full: close() is under way
            self->read();
        });
    }

    void send(std::span<const uint8_t> frame) override {
        if (closing_ || done_) return;
        if (queuedBytes_ + frame.size() > kMaxQueuedBytes) {
            // A reader this far behind is gone in all but name.
            close(CloseCode::Abuse);
            asio::post(ws_.get_executor(), [self = shared_from_this()] { self->reportClosed(); });
            return;
        }
        queuedBytes_ += frame.size();
        out_.emplace_back(frame.begin(), frame.end());
        if (!writing_) write();
    }

    void close(CloseCode code) override {
        if (closing_ || done_) return;
        closing_ = true;
        closeCode_ = code;
        if (!writing_) closeNow();
    }

    // Called by the server at shutdown and when a connection ends.
    void finish() {
        if (done_) return;
        done_ = true;
        reportClosed();
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
        registry_.live.erase(shared_from_this());
        if (registry_.live.empty() && registry_.emptied) registry_.emptied();
    }

private:
    void read() {
        size_t room = RoomLimits::kMaxFrame + 1 - std::min(buffer_.size(), RoomLimits::kMaxFrame);
        ws_.async_read_some(buffer_, room, [self = shared_from_this()](beast::error_code ec, size_t) {
            self->onRead(ec);
        });
    }

    void onRead(beast::error_code ec) {
        if (ec) return finish();
        if (closing_) {
            buffer_.clear();  // drain until the peer answers our close
            return read();
        }
        if (buffer_.size() > RoomLimits::kMaxFrame) {
            buffer_.clear();
            close(CloseCode::TooLarge);
            asio::post(ws_.get_executor(), [self = shared_from_this()] { self->reportClosed(); });
            return read();
        }
        if (ws_.is_message_done()) {
            if (!ws_.got_binary()) {
                close(CloseCode::ProtocolError);
                asio::post(ws_.get_executor(), [self = shared_from_this()] { self->reportClosed(); });
                return read();
            }
            auto data = buffer_.cdata();
            rooms_.receive(id_, std::span<const uint8_t>(static_cast<const uint8_t*>(data.data()), data.size()), nowMs());
            buffer_.clear();
        }
        read();
    }

    void write() {
        writing_ = true;
        ws_.async_write(asio::buffer(out_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
            self->writing_ = false;
            if (ec) return self->finish();
            self->queuedBytes_ -= self->out_.front().size();
            self->out_.pop_front();
            if (!self->out_.empty()) return self->write();
            if (self->closing_) self->closeNow();
        });
    }

    void closeNow() {
        if (done_) return;
        websocket::close_reason reason(static_cast<uint16_t>(closeCode_));
        ws_.async_close(reason, [self = shared_from_this()](beast::error_code) { self->finish(); });
    }

    void reportClosed() {
        if (id_ != 0) rooms_.closed(std::exchange(id_, 0));
    }

    websocket::stream<beast::tcp_stream> ws_;
    RoomServer& rooms_;
    Registry& registry_;
    beast::flat_buffer buffer_;
    std::deque<std::vector<uint8_t>> out_;
    size_t queuedBytes_ = 0;
    uint32_t id_ = 0;
    bool writing_ = false;
    bool closing_ = false;
    bool done_ = false;
    CloseCode closeCode_ = CloseCode::Normal;
};

}  // namespace

struct WsServer::Impl {
    Impl(RoomServer& r, const std::string& host, uint16_t port)
        : rooms(r), acceptor(io), ticker(io), signals(io, SIGTERM, SIGINT) {
        tcp::endpoint ep(asio::ip::make_address(host), port);
        acceptor.open(ep.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(ep);
        acceptor.listen(asio::socket_base::max_listen_connections);
    }

    void accept() {
        acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;  // closed at shutdown
            auto c = std::make_shared<Connection>(std::move(socket), rooms, registry);
            registry.live.insert(c);
            c->start();
            accept();
        });
    }

    void tick() {
        ticker.expires_after(std::chrono::milliseconds(250));
        ticker.async_wait([this](beast::error_code ec) {
            if (ec) return;
            rooms.tick(nowMs());
            tick();
        });
    }

    void shutdown() {
        if (stopping) return;
        stopping = true;
        beast::error_code ec;
        acceptor.close(ec);
        signals.cancel(ec);
        ticker.cancel();
        rooms.shutdown();  // every client gets close 4005
        // Give the closing handshakes a moment, then drop whatever is left.
        auto grace = std::make_shared<asio::steady_timer>(io, std::chrono::seconds(2));
        grace->async_wait([this, grace](beast::error_code) {
            registry.emptied = nullptr;
            auto left = registry.live;
            for (auto& c : left) c->finish();
        });
        registry.emptied = [grace] { grace->cancel(); };
        if (registry.live.empty()) grace->cancel();
    }

    RoomServer& rooms;
    asio::io_context io{1};
    tcp::acceptor acceptor;
    asio::steady_timer ticker;
    asio::signal_set signals;
    Registry registry;
    bool stopping = false;
};

WsServer::WsServer(RoomServer& rooms, const std::string& host, uint16_t port)
    : impl_(std::make_unique<Impl>(rooms, host, port)) {}

WsServer::~WsServer() = default;

uint16_t WsServer::port() const { return impl_->acceptor.local_endpoint().port(); }

void WsServer::run() {
    impl_->signals.async_wait([this](beast::error_code ec, int) {
        if (!ec) impl_->shutdown();
    });
    impl_->accept();
    impl_->tick();
    impl_->io.run();
}

void WsServer::stop() {
    asio::post(impl_->io, [this] { impl_->shutdown(); });
}
