// The room service's hot paths without sockets: decoding frames, and the room
// logic matching pairs and relaying states (fake connections that only count).
#include <benchmark/benchmark.h>

#include "core/MemoryDirectory.h"
#include "core/RoomServer.h"
#include "protocol/Messages.h"
#include "protocol/TypedStream.h"

namespace {

// Stands in for a connection: frames are dropped after their size is added, and close() does
// nothing, so a benchmark that wants a session gone has to call server.closed() itself.
struct CountingLink final : SessionLink {
    void send(std::span<const uint8_t> f) override { bytes += f.size(); }
    void close(CloseCode) override {}
    size_t bytes = 0;
};

// Builds one client frame: three header values, eight small ints and a hundred seven-digit ones.
// The object id (1 << 20) | 1 = 1048577 is the one BM_RelayState instantiates, so the relayed
// state refers to an object made beforehand.
std::vector<uint8_t> dueltState() {
    TypedWriter w;
    w.writeInt(3);
    w.writeBool(true);
    w.writeBool(false);
    for (int i = 0; i < 8; ++i) w.writeInt(i);
    for (int i = 0; i < 100; ++i) w.writeInt(1000000 + i);
    return encodeClient(StateMsg{1, {{(1u << 20) | 1, w.take()}}});
}

void BM_DecodeDuelState(benchmark::State& state) {
    auto frame = dueltState();
    for (auto _ : state) benchmark::DoNotOptimize(decodeClient(frame));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(BM_DecodeDuelState);

// Pairs of clients meeting through join-or-create, per pair: HELLO, match,
// leave; the server's whole cost of one duel's matchmaking.
void BM_MatchPairs(benchmark::State& state) {
    MemoryDirectory dir;
    ServerConfig config;
    RoomServer server(dir, config);
    std::vector<CountingLink> links(2);
    auto hello = encodeClient(HelloMsg{1, "luminata", "1", "p"});
    int64_t now = 0;
    uint64_t n = 0;
    for (auto _ : state) {
        uint32_t ids[2];
        for (int i = 0; i < 2; ++i) {
            ids[i] = server.open(links[i], now);
            server.receive(ids[i], hello, now);
        }
        // Both clients send this same frame, so the second can land in the room the first one
        // made. The rising number gives each pair a room name of its own.
        auto join = encodeClient(JoinOrCreateMsg{CreateMsg{1, "[Somebody]_" + std::to_string(++n) + "_1", 2, {{"r", 0}}, {"r"}, 0}});
        server.receive(ids[0], join, now);
        server.receive(ids[1], join, now);
        // Closing both sessions ends the iteration with neither client connected, which lets the
        // next one open the same two links again.
        for (uint32_t id : ids) server.closed(id);
        now += 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_MatchPairs);

void BM_RelayState(benchmark::State& state) {
    MemoryDirectory dir;
    RoomServer server(dir, ServerConfig{});
    CountingLink a, b;
    auto hello = encodeClient(HelloMsg{1, "luminata", "1", "p"});
    uint32_t ia = server.open(a, 0), ib = server.open(b, 0);
    server.receive(ia, hello, 0);
    server.receive(ib, hello, 0);
    // The order matters: both sides say hello, the room exists before it is joined by name, and
    // the object is made before any state for it arrives.
    server.receive(ia, encodeClient(CreateMsg{1, "[friend]__X", 2, {{"r", -1}}, {"r"}, 0}), 0);
    server.receive(ib, encodeClient(JoinNameMsg{1, "[friend]__X"}), 0);
    server.receive(ia, encodeClient(InstantiateMsg{(1u << 20) | 1, "NetBattleController"}), 0);
    auto frame = dueltState();
    // Time is only a number passed in: the loop hands over 1000, 2000, 3000 and so on without
    // sleeping.
    int64_t now = 0;
    for (auto _ : state) {
        now += 1000;  // under the state rate
        server.receive(ia, frame, now);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RelayState);

}  // namespace
