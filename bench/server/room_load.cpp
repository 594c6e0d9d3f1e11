// Load test of luminata-server on loopback, written the way the reference
// room framework's harness measures itself, so the figures compare:
//   room_load [--duels 500] [--seconds 30] [--workers 4] [--server PATH]
// Phase 1: all 2*K clients connect and join-or-create a two-player room with
//   "r" = 0 at once; matches/s = full rooms / (last room full - first connect),
//   a room counting as full when the first of its two members hears so.
// Phase 2: every client sends one small state a second for S seconds carrying
//   a monotonic timestamp; its partner records the relay latency.
// Server CPU and memory come from /proc. Every loop is bounded; a hard
// deadline stops the server and exits.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "net/Descriptors.h"
#include "protocol/Messages.h"
#include "protocol/TypedStream.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Steady time, so it never jumps back. Sender and receiver live in this one process, which lets a
// relay latency be a plain difference of two readings.
int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Worker;

// One simulated player. Its handlers run on its worker's single io thread, so the members need no
// lock; other threads reach it by posting to that io_context.
struct LoadClient {
    LoadClient(Worker& w, int index);
    void start(const tcp::endpoint& ep);
    void send(std::vector<uint8_t> frame);
    void write();
    void read();
    void onMessage(std::span<const uint8_t> f);
    void startRelay(int seconds, int totalClients);
    void sendState();

    Worker& worker;
    int index;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    // The front frame is the one being written and must stay in place until its write completes.
    // Appending to a deque leaves references to its elements valid, so send() may queue more
    // meanwhile.
    std::deque<std::vector<uint8_t>> out;
    // A websocket stream allows one outstanding async_write at a time; this flag keeps send() from
    // starting a second.
    bool writing = false;
    uint32_t objectId = 0;
    std::string room;
    bool full = false;
    int64_t fullNs = 0;
    int sendsLeft = 0;
    uint32_t tick = 0;
    asio::steady_timer timer;
};

// A thread with its io_context and share of the clients. The counters are plain because that one
// thread updates them; fullCount is atomic because all workers add to the same one.
struct Worker {
    // Declared before clients so that it is destroyed after them: their sockets and timers need a
    // living io_context.
    asio::io_context io{1};
    std::vector<std::unique_ptr<LoadClient>> clients;
    std::vector<double> latencyMs;
    int64_t lastFullNs = 0, lastConnectNs = 0, lastHandshakeNs = 0;
    int sent = 0, received = 0, errors = 0;
    std::atomic<int>* fullCount = nullptr;
    std::thread thread;
};

LoadClient::LoadClient(Worker& w, int i) : worker(w), index(i), ws(w.io), timer(w.io) {}

// Connects, upgrades, queues HELLO and the join, then starts the read loop. A failure at either
// step counts one error and ends this client's chain, so fullCount can't reach its target and
// phase 1 runs to its time limit.
void LoadClient::start(const tcp::endpoint& ep) {
    beast::get_lowest_layer(ws).async_connect(ep, [this](beast::error_code ec) {
        if (ec) return void(worker.errors++);
        worker.lastConnectNs = std::max(worker.lastConnectNs, nowNs());
        // Without this, small frames could be held back to be merged with later ones, and that
        // delay would show up as relay latency.
        beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true));
        ws.binary(true);
        ws.async_handshake("127.0.0.1", "/", [this](beast::error_code ec) {
            if (ec) return void(worker.errors++);
            worker.lastHandshakeNs = std::max(worker.lastHandshakeNs, nowNs());
            send(encodeClient(HelloMsg{kRoomProtocolVersion, "luminata", "1", "load" + std::to_string(index)}));
            // The server handles a connection's frames in order, so the join
            // need not wait for WELCOME.
            CreateMsg c{1, "[Somebody]_" + std::to_string(index) + "_1", 2, {{"r", 0}}, {"r"}, 0};
            // HELLO's write is still in flight here, so this frame waits in the queue and goes out
            // from that write's completion handler.
            send(encodeClient(JoinOrCreateMsg{c}));
            read();
        });
    });
}

// Starts a write only when none is running; otherwise the completion handler in write() picks the
// frame up, which keeps frames in the order they were sent.
void LoadClient::send(std::vector<uint8_t> frame) {
    out.push_back(std::move(frame));
    if (!writing) write();
}

void LoadClient::write() {
    writing = true;
    ws.async_write(asio::buffer(out.front()), [this](beast::error_code ec, size_t) {
        writing = false;
        if (ec) return void(worker.errors++);
        out.pop_front();
        if (!out.empty()) write();
    });
}

void LoadClient::read() {
    ws.async_read(buffer, [this](beast::error_code ec, size_t) {
        if (ec) return;  // closed at the end
        auto d = buffer.cdata();
        // The span points into buffer, so onMessage() has to be done with the bytes before clear()
        // and the next read reuse them.
        onMessage(std::span<const uint8_t>(static_cast<const uint8_t*>(d.data()), d.size()));
        buffer.clear();
        read();
    });
}

// The first byte is the opcode. Looking at it alone avoids decoding messages whose content isn't
// needed, such as PlayerJoined.
void LoadClient::onMessage(std::span<const uint8_t> f) {
    if (f.empty()) return;
    switch (static_cast<Op>(f[0])) {
        case Op::StateRelay: {
            auto m = decodeServer(f);
            if (!m) return void(worker.errors++);
            for (const auto& e : std::get<StateRelayMsg>(*m).entries) {
                TypedReader r(e.stream);
                int32_t t = 0, hi = 0, lo = 0;
                if (r.readInt(t) && r.readInt(hi) && r.readInt(lo)) {
                    // Joins the halves written by sendState(). The low half must pass through
                    // uint32_t, or a set top bit would spread over the high half: 6442450944
                    // travels as hi = 1, lo = -2147483648, and the cast turns lo back into
                    // 2147483648.
                    int64_t sentNs = (static_cast<int64_t>(hi) << 32) | static_cast<uint32_t>(lo);
                    worker.latencyMs.push_back((nowNs() - sentNs) / 1e6);
                    worker.received++;
                }
            }
            return;
        }
        case Op::Joined: {
            auto m = decodeServer(f);
            if (!m) return void(worker.errors++);
            const auto& j = std::get<JoinedMsg>(*m);
            // The actor number fills the upper bits, so the two members of a room get different
            // ids for their first object.
            objectId = (j.myActor << RoomLimits::kActorShift) | 1;
            room = j.name;
            // The second member to arrive sees two members here; the first sees only itself and
            // learns of its partner through PlayerJoined. The full flag makes each client add to
            // fullCount once, whichever message comes first.
            if (j.members.size() == 2 && !full) {
                full = true;
                fullNs = nowNs();
                worker.lastFullNs = std::max(worker.lastFullNs, fullNs);
                ++*worker.fullCount;
            }
            return;
        }
        case Op::PlayerJoined:
            if (!full) {
                full = true;
                fullNs = nowNs();
                worker.lastFullNs = std::max(worker.lastFullNs, fullNs);
                ++*worker.fullCount;
            }
            return;
        case Op::Failed: worker.errors++; return;
        default: return;
    }
}

// Needs the objectId set by Joined, so it must run after the matching phase, and on the worker's
// thread.
void LoadClient::startRelay(int seconds, int totalClients) {
    // The object is made here, not while matching: the reference's join
    // phase is joins alone.
    send(encodeClient(InstantiateMsg{objectId, "NetBattleController"}));
    sendsLeft = seconds;
    // Spread over the second by global index so sends are not bursty.
    int offsetMs = static_cast<int>((static_cast<int64_t>(index) * 1000 / totalClients) % 1000);
    // With 1000 clients, index 250 first sends after 250 ms and index 999 after 999 ms.
    timer.expires_after(std::chrono::milliseconds(offsetMs));
    timer.async_wait([this](beast::error_code ec) {
        if (!ec) sendState();
    });
}

void LoadClient::sendState() {
    // The count drops on each call: with 30 seconds there are 30 sends, and the 31st call returns
    // without setting the timer again.
    if (sendsLeft-- <= 0) return;
    TypedWriter w;
    int64_t t = nowNs();
    w.writeInt(static_cast<int32_t>(++tick));
    w.writeInt(static_cast<int32_t>(t >> 32));
    w.writeInt(static_cast<int32_t>(t & 0xFFFFFFFF));
    send(encodeClient(StateMsg{tick, {{objectId, w.take()}}}));
    worker.sent++;
    // Counts from the previous expiry, not from now, so a late handler does not shift the
    // schedule: due at 10.25 s and run at 10.30 s, it is next due at 11.25 s.
    timer.expires_at(timer.expiry() + std::chrono::seconds(1));
    timer.async_wait([this](beast::error_code ec) {
        if (!ec) sendState();
    });
}

// One reading of the server process. ticks is CPU time since the process began, so it means
// something only as a difference between two samples.
struct ProcSample {
    long ticks = 0;
    long rssKB = 0, hwmKB = 0;
    int64_t ns = 0;
};

ProcSample sample(int pid) {
    ProcSample s;
    s.ns = nowNs();
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    // The process name stands in parentheses and may itself hold spaces or parentheses, so fields
    // are counted from the last closing one.
    auto close = all.rfind(')');
    if (close != std::string::npos) {
        std::istringstream in(all.substr(close + 2));
        std::string f;
        long utime = 0, stime = 0;
        // The first word read is field 3 of the stat line, the state, so i = 11 is field 14 (user
        // time) and i = 12 is field 15 (system time), both in clock ticks.
        for (int i = 0; i < 13 && in >> f; ++i) {
            if (i == 11) utime = std::stol(f);
            if (i == 12) stime = std::stol(f);
        }
        s.ticks = utime + stime;
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The values are in kB; stol skips the blanks before the number and stops at the unit. VmHWM
    // is the peak resident size so far.
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) s.rssKB = std::stol(line.substr(6));
        if (line.starts_with("VmHWM:")) s.hwmKB = std::stol(line.substr(6));
    }
    return s;
}

// 100 means one core fully busy: at 100 ticks a second, 150 ticks over one second give 150.
// Samples without time between them give 0.
double cpuPct(const ProcSample& a, const ProcSample& b) {
    double secs = (b.ns - a.ns) / 1e9;
    return secs > 0 ? 100.0 * (b.ticks - a.ticks) / sysconf(_SC_CLK_TCK) / secs : 0;
}

// The first match wins, and a name in last place without a value is ignored. Text that is not a
// number becomes 0, which main() clamps up to 1.
int argInt(int argc, char** argv, const char* name, int def) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return def;
}

}  // namespace

int main(int argc, char** argv) {
    int duels = std::clamp(argInt(argc, argv, "--duels", 500), 1, 5000);
    int seconds = std::clamp(argInt(argc, argv, "--seconds", 30), 1, 300);
    int workers = std::clamp(argInt(argc, argv, "--workers", 4), 1, 32);
    int clients = duels * 2;
    // By default the server is taken from this program's own directory, whatever the working
    // directory is.
    std::string serverPath = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "luminata-server").string();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--server") == 0) serverPath = argv[i + 1];

    // Port 0 lets the system choose a free port, which is then read from the server's first line
    // of output.
    ChildProcess server(serverPath, {"--port", "0", "--max-clients", std::to_string(clients + 100)});
    std::string line = server.readLine(5000);
    auto colon = line.find("127.0.0.1:");
    if (colon == std::string::npos) {
        std::fprintf(stderr, "room_load: server did not start (%s)\n", line.c_str());
        return 1;
    }
    int port = std::atoi(line.c_str() + colon + 10);
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port));
    auto hardDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + 120);
    auto pastDeadline = [&] { return std::chrono::steady_clock::now() > hardDeadline; };

    // Before the worker threads: a table growing under them stalls connects.
    reserveDescriptors(static_cast<size_t>(clients) + 64);
    std::atomic<int> fullCount{0};
    std::vector<std::unique_ptr<Worker>> pool;
    for (int w = 0; w < workers; ++w) {
        auto wk = std::make_unique<Worker>();
        wk->fullCount = &fullCount;
        // Contiguous shares without gaps or overlaps, even when the division leaves a remainder:
        // 1000 clients on 3 workers give 0-332, 333-665 and 666-999.
        int first = w * clients / workers, last = (w + 1) * clients / workers;
        for (int i = first; i < last; ++i) wk->clients.push_back(std::make_unique<LoadClient>(*wk, i));
        pool.push_back(std::move(wk));
    }
    // The guards keep run() from returning while a worker has nothing to do, as before the first
    // post below.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    for (auto& wk : pool) guards.push_back(asio::make_work_guard(wk->io));
    for (auto& wk : pool) wk->thread = std::thread([&io = wk->io] { io.run(); });

    ProcSample s0 = sample(server.pid());
    // Phase 1: everyone at once.
    int64_t firstJoinNs = nowNs();
    for (auto& wk : pool)
        asio::post(wk->io, [&wk = *wk, ep] {
            for (auto& c : wk.clients) c->start(ep);
        });
    // Ends when every client knows its room is full, at the hard deadline, or after 60 seconds.
    // The 1 ms polling doesn't blur the match times, since clients stamp those themselves.
    while (fullCount.load() < clients && !pastDeadline() &&
           nowNs() - firstJoinNs < 60'000'000'000LL)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ProcSample sJoined = sample(server.pid());
    int64_t lastFullNs = 0, lastConnectNs = 0, lastHandshakeNs = 0;
    for (auto& wk : pool) {
        lastFullNs = std::max(lastFullNs, wk->lastFullNs);
        lastConnectNs = std::max(lastConnectNs, wk->lastConnectNs);
        lastHandshakeNs = std::max(lastHandshakeNs, wk->lastHandshakeNs);
    }
    // Each member of a full room counts once, hence the half.
    int fullRooms = fullCount.load() / 2;
    // The reference harness stamps a room full on its server, the moment the
    // second member joins. Seen from the clients, the nearest to that is the
    // first of a room's two members to hear of it (still later than the server).
    std::map<std::string, int64_t> roomFullNs;
    // Reads each worker's clients on that worker's own thread. Waiting for one before posting to
    // the next means the map needs no lock and the captured references stay valid.
    for (auto& wk : pool) {
        std::promise<void> done;
        asio::post(wk->io, [&] {
            for (auto& c : wk->clients) {
                if (!c->full) continue;
                auto [it, added] = roomFullNs.try_emplace(c->room, c->fullNs);
                if (!added) it->second = std::min(it->second, c->fullNs);
            }
            done.set_value();
        });
        done.get_future().wait();
    }
    // The latest of the rooms' first notices. If room A's members hear at 10 and 14 ms and room
    // B's at 12 and 13, this gives 12, while lastFullNs gives 14.
    int64_t lastRoomFullNs = 0;
    for (const auto& [name, ns] : roomFullNs) lastRoomFullNs = std::max(lastRoomFullNs, ns);
    double matchSec = (lastRoomFullNs - firstJoinNs) / 1e9;
    double bothToldSec = (lastFullNs - firstJoinNs) / 1e9;

    // Phase 2: relay.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Taken after a second's pause, so that the work of matching stays out of the relay's CPU
    // figure.
    ProcSample sBeforeRelay = sample(server.pid());
    for (auto& wk : pool)
        asio::post(wk->io, [&wk = *wk, seconds, clients] {
            for (auto& c : wk.clients) c->startRelay(seconds, clients);
        });
    std::vector<ProcSample> samples;
    for (int i = 0; i < seconds && !pastDeadline(); ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        samples.push_back(sample(server.pid()));
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));  // in-flight relays
    ProcSample sEnd = sample(server.pid());

    // Pending reads and the guards would keep run() going forever, so each loop is stopped
    // explicitly. Once the threads are joined, their counters can be read directly.
    for (auto& wk : pool) asio::post(wk->io, [&io = wk->io] { io.stop(); });
    for (auto& wk : pool) wk->thread.join();
    std::vector<double> lat;
    int sent = 0, received = 0, errors = 0;
    for (auto& wk : pool) {
        lat.insert(lat.end(), wk->latencyMs.begin(), wk->latencyMs.end());
        sent += wk->sent;
        received += wk->received;
        errors += wk->errors;
    }
    std::sort(lat.begin(), lat.end());
    // Picks by index from the sorted list: of 200 values, p99 is the one at index 198. The min()
    // keeps p = 100 inside the list, and an empty list gives 0.
    auto pct = [&](double p) {
        return lat.empty() ? 0.0 : lat[std::min(lat.size() - 1, static_cast<size_t>(p / 100 * lat.size()))];
    };
    double maxSecondCpu = 0;
    for (size_t i = 1; i < samples.size(); ++i) maxSecondCpu = std::max(maxSecondCpu, cpuPct(samples[i - 1], samples[i]));
    // The relay's CPU figure ends at the last one-second sample, so the two quiet seconds of
    // draining don't dilute it. The peak memory still comes from sEnd.
    ProcSample sAfterRelay = samples.empty() ? sEnd : samples.back();
    int status = server.stop();

    std::printf(
        "{\n \"duels\": %d, \"clients\": %d, \"clientWorkers\": %d, \"seconds\": %d,\n"
        " \"match\": {\"fullRooms\": %d, \"errors\": %d, \"secondsFirstJoinToAllFull\": %.3f, \"matchesPerSec\": %.1f,"
        " \"serverCpuPct\": %.1f, \"secondsToAllConnected\": %.3f, \"secondsToAllUpgraded\": %.3f,"
        " \"secondsToBothMembersTold\": %.3f, \"matchesPerSecBothMembersTold\": %.1f},\n"
        " \"relay\": {\"sent\": %d, \"received\": %d, \"lost\": %d, \"latencyMs\": {\"p50\": %.3f, \"p90\": %.3f,"
        " \"p99\": %.3f, \"max\": %.3f, \"min\": %.3f}, \"serverCpuPct\": %.1f, \"serverCpuPctMaxSecond\": %.1f},\n"
        " \"serverRssMB\": {\"idleAfterListen\": %.1f, \"afterMatch\": %.1f, \"endOfRelay\": %.1f, \"peak\": %.1f},\n"
        " \"serverExit\": %d\n}\n",
        duels, clients, workers, seconds, fullRooms, errors, matchSec, matchSec > 0 ? fullRooms / matchSec : 0.0,
        cpuPct(s0, sJoined), (lastConnectNs - firstJoinNs) / 1e9, (lastHandshakeNs - firstJoinNs) / 1e9, bothToldSec,
        bothToldSec > 0 ? fullRooms / bothToldSec : 0.0, sent, received, sent - received, pct(50), pct(90), pct(99), lat.empty() ? 0 : lat.back(),
        lat.empty() ? 0 : lat.front(), cpuPct(sBeforeRelay, sAfterRelay), maxSecondCpu, s0.rssKB / 1024.0,
        sJoined.rssKB / 1024.0, sAfterRelay.rssKB / 1024.0, sEnd.hwmKB / 1024.0, status);
    // Success means every duel got its room and no client counted an error. Lost relays and the
    // server's exit status are printed but don't change the result.
    return fullRooms == duels && errors == 0 ? 0 : 1;
}
