#include "net/WsServer.h"

#include <utility>

#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "core/RoomServer.h"
#include "net/Descriptors.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Doors: a crowd arriving at once spends most of the server's time in the
// upgrade (accept, the HTTP request, the 101 answer, each a system call that on
// loopback also runs the peer's side), and the upgrade needs nothing from the
// room logic. So door threads of their own take each connection through it and
// hand the open socket over; a client that stalls there holds only itself.
//
// Threads: with one (the default) everything runs on it and frames go straight
// between the sockets and the room logic: every hop through a queue costs relay
// latency. With more, socket work (handshakes, framing, the send and receive
// system calls, which cost the most on loopback) runs on a pool, each
// connection on its own strand, and the room logic on one strand of its own, so
// RoomServer stays single-threaded; frames cross between the two by post.
namespace {

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// What one slow reader may have queued before it is dropped.
constexpr size_t kMaxQueuedBytes = 256 * 1024;

using Strand = asio::strand<asio::io_context::executor_type>;

class Connection;

struct Registry {
    std::mutex mutex;
    std::unordered_set<std::shared_ptr<Connection>> live;
    std::function<void()> emptied;  // set while shutting down (runs on the logic strand)
};

class Connection final : public SessionLink, public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, RoomServer& rooms, Strand& logic, Registry& registry, bool direct,
               const std::atomic<bool>& stopping)
        : ws_(std::move(socket)), rooms_(rooms), logic_(logic), registry_(registry), direct_(direct),
          stopping_(stopping) {}

    // On a door thread, before anything else sees the connection: answers the
    // request the door read. The answer is small and the socket new, so the
    // write cannot block.
    bool upgrade(const http::request<http::empty_body>& request) {
        beast::error_code ec;
        ws_.accept(request, ec);
        if (ec) return false;
        websocket::stream_base::timeout t{};
        t.handshake_timeout = std::chrono::seconds(5);  // also bounds the closing handshake
        t.idle_timeout = websocket::stream_base::none();  // heartbeats are the room logic's
        t.keep_alive_pings = false;
        ws_.set_option(t);
        ws_.binary(true);
        // Whole messages over the limit are refused below with our own close code;
        // this only bounds what Beast buffers per frame meanwhile.
        ws_.read_message_max(64 * 1024);
        return true;
    }

    // On the connection's strand, once handed over.
    void start() {
        toLogic([self = shared_from_this()] {
            // A door may finish an upgrade while the server shuts down.
            if (self->stopping_.load()) return self->close(CloseCode::Shutdown);
            self->id_ = self->rooms_.open(*self, nowMs());
        });
        read();
    }

    // SessionLink, called on the logic strand.
    void send(std::span<const uint8_t> frame) override {
        if (direct_) return queue(std::vector<uint8_t>(frame.begin(), frame.end()));
        asio::post(ws_.get_executor(), [self = shared_from_this(), f = std::vector<uint8_t>(frame.begin(), frame.end())]() mutable {
            self->queue(std::move(f));
        });
    }

    void close(CloseCode code) override {
        if (direct_) return closeWith(code);
        asio::post(ws_.get_executor(), [self = shared_from_this(), code] { self->closeWith(code); });
    }

    // On the connection's strand.
    void finish() {
        if (done_) return;
        done_ = true;
        reportClosed();
        beast::error_code ec;
        ws_.next_layer().close(ec);
        bool empty;
        {
            std::lock_guard lock(registry_.mutex);
            registry_.live.erase(shared_from_this());
            empty = registry_.live.empty();
        }
        if (empty) asio::post(logic_, [&r = registry_] {
            if (r.emptied) r.emptied();
        });
    }

    auto executor() { return ws_.get_executor(); }

private:
    void queue(std::vector<uint8_t> frame) {
        if (closing_ || done_) return;
        if (queuedBytes_ + frame.size() > kMaxQueuedBytes) {
            // A reader this far behind is gone in all but name.
            closeWith(CloseCode::Abuse);
            reportClosed();
            return;
        }
        queuedBytes_ += frame.size();
        out_.push_back(std::move(frame));
        if (!writing_) write();
    }

    void closeWith(CloseCode code) {
        if (closing_ || done_) return;
        closing_ = true;
        closeCode_ = code;
        if (!writing_) closeNow();
    }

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
            closeWith(CloseCode::TooLarge);
            reportClosed();
            return read();
        }
        if (ws_.is_message_done()) {
            if (!ws_.got_binary()) {
                closeWith(CloseCode::ProtocolError);
                reportClosed();
                return read();
            }
            auto d = buffer_.cdata();
            auto* p = static_cast<const uint8_t*>(d.data());
            if (direct_) {
                if (id_) rooms_.receive(id_, std::span<const uint8_t>(p, d.size()), nowMs());
            } else {
                asio::post(logic_, [self = shared_from_this(), f = std::vector<uint8_t>(p, p + d.size())] {
                    if (self->id_) self->rooms_.receive(self->id_, f, nowMs());
                });
            }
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

    template <class F>
    void toLogic(F&& f) {
        if (direct_) f();
        else asio::post(logic_, std::forward<F>(f));
    }

    // The room logic hears of the end once, never from inside its own calls
    // (this may run inside send()); id_ lives on the logic strand.
    void reportClosed() {
        asio::post(logic_, [self = shared_from_this()] {
            if (self->id_) self->rooms_.closed(std::exchange(self->id_, 0));
        });
    }

    websocket::stream<tcp::socket> ws_;
    RoomServer& rooms_;
    Strand& logic_;
    Registry& registry_;
    bool direct_;  // one thread: call the room logic in place
    const std::atomic<bool>& stopping_;
    beast::flat_buffer buffer_;
    std::deque<std::vector<uint8_t>> out_;
    size_t queuedBytes_ = 0;
    uint32_t id_ = 0;  // logic strand only
    bool writing_ = false;
    bool closing_ = false;
    bool done_ = false;
    CloseCode closeCode_ = CloseCode::Normal;
};

}  // namespace

// One door: a thread and its own event loop.
struct Door {
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> guard{io.get_executor()};
    std::thread thread;
};

struct WsServer::Impl {
    Impl(RoomServer& r, const std::string& host, uint16_t port, int threadCount, int doorCount)
        : rooms(r),
          threads(std::max(1, threadCount)),
          io(threads),
          logic(asio::make_strand(io)),
          doors(makeDoors(doorCount)),
          acceptor(doors.front()->io),
          acceptRetry(doors.front()->io),
          ticker(logic),
          signals(io, SIGTERM, SIGINT) {
        tcp::endpoint ep(asio::ip::make_address(host), port);
        acceptor.open(ep.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(ep);
        protocol = ep.protocol();
        acceptor.listen(asio::socket_base::max_listen_connections);
        acceptor.non_blocking(true);  // for the backlog drain in accept()
    }

    static std::vector<std::unique_ptr<Door>> makeDoors(int count) {
        std::vector<std::unique_ptr<Door>> d;
        for (int i = 0; i < std::max(1, count); ++i) d.push_back(std::make_unique<Door>());
        return d;
    }

    // On door 0. New sockets go to the doors in turn.
    void accept() {
        Door& to = nextDoor();
        acceptor.async_accept(to.io, [this, &to](beast::error_code ec, tcp::socket socket) {
            if (ec) {
                if (!acceptor.is_open()) return;  // closed at shutdown
                // Out of descriptors, say: try again shortly, never give up on
                // new clients (the backlog holds them meanwhile).
                acceptRetry.expires_after(std::chrono::milliseconds(100));
                acceptRetry.async_wait([this](beast::error_code e) {
                    if (!e) accept();
                });
                return;
            }
            enter(to, std::move(socket));
            // A crowd arriving at once waits in the backlog: take everyone
            // already there before going back to the event loop.
            for (int i = 0; i < 256; ++i) {
                Door& d = nextDoor();
                tcp::socket next(d.io);
                acceptor.accept(next, ec);
                if (ec) break;
                enter(d, std::move(next));
            }
            accept();
        });
    }

    Door& nextDoor() { return *doors[nextDoor_++ % doors.size()]; }

    void enter(Door& door, tcp::socket socket) {
        asio::co_spawn(door.io, upgrade(std::move(socket)), asio::detached);
    }

    // On a door: read the upgrade request, hand the socket to the socket
    // threads, answer it from here, and let the connection start there.
    asio::awaitable<void> upgrade(tcp::socket accepted) {
        beast::error_code ec;
        auto socket = std::make_shared<tcp::socket>(std::move(accepted));
        socket->set_option(tcp::no_delay(true), ec);
        asio::steady_timer deadline(socket->get_executor(), upgradeTimeout);
        // The timer may fire just as the read completes: it must not outlive the socket.
        deadline.async_wait([weak = std::weak_ptr<tcp::socket>(socket)](beast::error_code e) {
            beast::error_code ignored;
            if (auto s = weak.lock(); s && !e) s->cancel(ignored);
        });
        beast::flat_buffer buffer(kMaxRequestBytes);
        http::request_parser<http::empty_body> parser;
        parser.header_limit(kMaxRequestBytes);
        co_await http::async_read(*socket, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
        deadline.cancel();
        // A client sends nothing more before our answer.
        if (ec || buffer.size() != 0 || stopping.load()) co_return;
        auto fd = socket->release(ec);
        if (ec) co_return;
        tcp::socket moved(threads == 1 ? asio::any_io_executor(io.get_executor())
                                       : asio::any_io_executor(asio::make_strand(io)));
        moved.assign(protocol, fd, ec);
        if (ec) {
            ::close(fd);
            co_return;
        }
        auto c = std::make_shared<Connection>(std::move(moved), rooms, logic, registry, threads == 1, stopping);
        if (!c->upgrade(parser.get())) co_return;
        {
            std::lock_guard lock(registry.mutex);
            registry.live.insert(c);
        }
        asio::post(c->executor(), [c] { c->start(); });
    }

    void tick() {
        ticker.expires_after(std::chrono::milliseconds(250));
        ticker.async_wait([this](beast::error_code ec) {
            if (ec) return;
            rooms.tick(nowMs());
            tick();
        });
    }

    // On the logic strand.
    void shutdown() {
        if (stopping.exchange(true)) return;
        asio::post(acceptor.get_executor(), [this] {
            beast::error_code ec;
            acceptor.close(ec);
            acceptRetry.cancel();
        });
        beast::error_code ec;
        signals.cancel(ec);
        ticker.cancel();
        rooms.shutdown();  // every client gets close 4005
        // Give the closing handshakes a moment, then drop whatever is left.
        auto grace = std::make_shared<asio::steady_timer>(logic, std::chrono::seconds(2));
        grace->async_wait([this, grace](beast::error_code) {
            registry.emptied = nullptr;
            std::vector<std::shared_ptr<Connection>> left;
            {
                std::lock_guard lock(registry.mutex);
                left.assign(registry.live.begin(), registry.live.end());
            }
            for (auto& c : left) asio::post(c->executor(), [c] { c->finish(); });
        });
        registry.emptied = [grace] { grace->cancel(); };
        std::lock_guard lock(registry.mutex);
        if (registry.live.empty()) grace->cancel();
    }

    static constexpr size_t kMaxRequestBytes = 8 * 1024;

    RoomServer& rooms;
    int threads;
    asio::io_context io;
    Strand logic;
    std::vector<std::unique_ptr<Door>> doors;
    size_t nextDoor_ = 0;  // door 0 only
    tcp::acceptor acceptor;
    asio::steady_timer acceptRetry;  // door 0
    tcp protocol = tcp::v4();
    asio::steady_timer ticker;
    asio::signal_set signals;
    Registry registry;
    std::atomic<bool> stopping{false};
    // A client slower than this to ask for the upgrade is as gone as a silent
    // one. (Declared after `rooms`, which it reads.)
    std::chrono::milliseconds upgradeTimeout{std::min(5000, rooms.config().timeoutMs)};
};

WsServer::WsServer(RoomServer& rooms, const std::string& host, uint16_t port, int threads, int doors)
    : impl_(std::make_unique<Impl>(rooms, host, port, threads, doors)) {}

WsServer::~WsServer() = default;

uint16_t WsServer::port() const { return impl_->acceptor.local_endpoint().port(); }

void WsServer::run() {
    impl_->signals.async_wait([this](beast::error_code ec, int) {
        if (!ec) asio::post(impl_->logic, [this] { impl_->shutdown(); });
    });
    asio::post(impl_->acceptor.get_executor(), [this] { impl_->accept(); });
    // The first tick at once: the lease is taken, and the rooms an earlier
    // process left under this node's URL unlisted, before any room is listed.
    asio::post(impl_->logic, [this] {
        impl_->rooms.tick(nowMs());
        impl_->tick();
    });
    reserveDescriptors(impl_->rooms.config().maxSessions + 64);
    for (auto& d : impl_->doors) d->thread = std::thread([&io = d->io] { io.run(); });
    std::vector<std::thread> pool;
    for (int i = 1; i < impl_->threads; ++i) pool.emplace_back([this] { impl_->io.run(); });
    impl_->io.run();
    for (auto& t : pool) t.join();
    // Every client is gone; upgrades still under way end with the doors.
    for (auto& d : impl_->doors) {
        d->guard.reset();
        d->io.stop();
        d->thread.join();
    }
}

void WsServer::stop() {
    asio::post(impl_->logic, [this] { impl_->shutdown(); });
}
