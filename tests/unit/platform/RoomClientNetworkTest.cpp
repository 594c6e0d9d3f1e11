// The client against the real server program over loopback WebSockets.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RedisFixture.h"
#include "RoomServerProcess.h"
#include "RoomTestPlayer.h"
#include "platform/WsRoomTransport.h"
#include "redis/RedisDirectory.h"

namespace {

RoomClient::TransportFactory ws() {
    return [] { return std::make_unique<WsRoomTransport>(); };
}

RoomOptions duel(int r) { return RoomOptions{2, {{"r", r}}, {"r"}, true}; }

// The lobby's flow: random join, and on failure create a room with the same "r".
void matchRandomly(RoomTestPlayer& p, int r, const std::string& roomName) {
    p.client.callbacks.joinRandomFailed = [&p, r, roomName](RoomError, const std::string&) {
        p.log("random-failed");
        p.client.createRoom(roomName, duel(r));
    };
    p.client.joinRandomRoom({{"r", r}}, 2);
}

// With one thread the room logic runs in place; with more it sits behind
// queues: both must match and relay the same.
class RoomNetworkThreads : public ::testing::TestWithParam<const char*> {};

TEST_P(RoomNetworkThreads, TwoClientsMatchAndRelayStateInOrder) {
    RoomServerProcess server({"--threads", GetParam()});
    ASSERT_TRUE(server.up());
    RoomTestPlayer a(server.url, "A", ws()), b(server.url, "B", ws());
    a.client.connect();
    b.client.connect();
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return a.client.isConnected() && b.client.isConnected(); }));
    matchRandomly(a, 0, "[Somebody]_1_2");
    ASSERT_TRUE(pumpUntil({&a}, [&] { return a.client.inRoom(); }));
    EXPECT_TRUE(a.saw("random-failed"));
    matchRandomly(b, 0, "[Somebody]_3_4");
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return b.client.inRoom() && a.client.playerCount() == 2; }));
    EXPECT_EQ(b.client.roomName(), "[Somebody]_1_2");
    EXPECT_TRUE(a.client.isMasterClient());

    a.client.setSerializationRate(20);
    a.client.setSendRate(20);
    int32_t written = 0;
    a.client.instantiate("NetBattleController")->write = [&](TypedWriter& w) {
        if (written < 40) w.writeInt(++written);
    };
    std::vector<int32_t> got;
    b.onObject = [&](NetView& v) {
        v.read = [&](TypedReader& r) {
            int32_t n;
            if (r.readInt(n)) got.push_back(n);
        };
    };
    // The server lets four states a second through (with a burst of eight).
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return got.size() >= 12; }, 8000)) << got.size();
    for (size_t i = 1; i < got.size(); ++i) EXPECT_GT(got[i], got[i - 1]) << "in order, never repeated";
    EXPECT_EQ(b.client.desyncs(), 0);
}

TEST_P(RoomNetworkThreads, SigtermClosesEveryClientAndExitsCleanly) {
    RoomServerProcess server({"--threads", GetParam()});
    ASSERT_TRUE(server.up());
    RoomTestPlayer a(server.url, "A", ws()), b(server.url, "B", ws());
    a.client.connect();
    b.client.connect();
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return a.client.isConnected() && b.client.isConnected(); }));
    a.client.createRoom("[friend]__BYE", duel(-1));
    ASSERT_TRUE(pumpUntil({&a}, [&] { return a.client.inRoom(); }));
    kill(server.process->pid(), SIGTERM);
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return !a.client.isConnected() && !b.client.isConnected(); }));
    std::string reason = "disconnected:" + std::to_string(int(RoomError::ServiceUnavailable));
    EXPECT_TRUE(a.saw(reason));
    EXPECT_TRUE(b.saw(reason));
    EXPECT_EQ(server.stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(SocketThreads, RoomNetworkThreads, ::testing::Values("1", "3"));

TEST(RoomNetwork, NamedRoomFailuresCarryTheirCodes) {
    RoomServerProcess server;
    ASSERT_TRUE(server.up());
    RoomTestPlayer a(server.url, "A", ws()), b(server.url, "B", ws());
    a.client.connect();
    b.client.connect();
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return a.client.isConnected() && b.client.isConnected(); }));
    a.client.createRoom("[friend]__ROOM1", duel(-1));
    ASSERT_TRUE(pumpUntil({&a}, [&] { return a.client.inRoom(); }));
    b.client.createRoom("[friend]__ROOM1", duel(-1));
    ASSERT_TRUE(pumpUntil({&b}, [&] { return b.events.size() >= 2; }));
    EXPECT_TRUE(b.saw("create-failed:" + std::to_string(int(RoomError::NameTaken))));
    b.client.joinRoom("[friend]__ROOM2");
    ASSERT_TRUE(pumpUntil({&b}, [&] { return b.events.size() >= 3; }));
    EXPECT_TRUE(b.saw("join-failed:" + std::to_string(int(RoomError::RoomNotFound))));
    // A random joiner never lands in a named room.
    b.client.joinRandomRoom({{"r", 0}}, 2);
    ASSERT_TRUE(pumpUntil({&b}, [&] { return b.events.size() >= 4; }));
    EXPECT_TRUE(b.saw("random-failed:" + std::to_string(int(RoomError::NoMatch))));
}

// Raw frames on a bare connection: what the server does with bad input.
TEST(RoomNetwork, OversizeAndMalformedFramesCloseTheConnection) {
    RoomServerProcess server;
    ASSERT_TRUE(server.up());
    auto hello = encodeClient(HelloMsg{kRoomProtocolVersion, "luminata", "1", "x"});
    std::vector<uint8_t> big(RoomLimits::kMaxFrame + 1, 0);
    big[0] = static_cast<uint8_t>(Op::Ping);
    struct Case {
        const char* what;
        std::vector<uint8_t> frame;
        CloseCode code;
    } cases[] = {
        {"over 4 KiB", big, CloseCode::TooLarge},
        {"malformed", {static_cast<uint8_t>(Op::JoinRandom), 1}, CloseCode::ProtocolError},
        {"unknown opcode", {0x6A, 0, 0}, CloseCode::ProtocolError},
    };
    for (const auto& c : cases) {
        WsRoomTransport t;
        std::optional<uint16_t> closed;
        bool welcomed = false;
        RoomTransport::Events e;
        e.opened = [&] { t.send(hello); };
        e.message = [&](std::span<const uint8_t> f) {
            auto m = decodeServer(f);
            if (m && std::holds_alternative<WelcomeMsg>(*m) && !welcomed) {
                welcomed = true;
                t.send(c.frame);
            }
        };
        e.closed = [&](uint16_t code) { closed = code; };
        t.open(server.url, e);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!closed && std::chrono::steady_clock::now() < deadline) {
            t.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(welcomed) << c.what;
        ASSERT_TRUE(closed) << c.what;
        EXPECT_EQ(*closed, static_cast<uint16_t>(c.code)) << c.what;
    }
}

TEST(RoomNetwork, DroppedClientIsDetectedWithinTheTimeout) {
    RoomServerProcess server({"--timeout-ms", "1500"});
    ASSERT_TRUE(server.up());
    RoomTestPlayer a(server.url, "A", ws()), b(server.url, "B", ws());
    a.client.connect();
    b.client.connect();
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return a.client.isConnected() && b.client.isConnected(); }));
    a.client.createRoom("[friend]__DROP", duel(-1));
    ASSERT_TRUE(pumpUntil({&a}, [&] { return a.client.inRoom(); }));
    b.client.joinRoom("[friend]__DROP");
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return b.client.inRoom(); }));
    // A stops talking (its socket stays open); B keeps servicing.
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(pumpUntil({&b}, [&] { return b.saw("player-left:1"); }, 5000));
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(took.count(), 1000) << "not before the timeout";
    EXPECT_TRUE(b.client.isMasterClient());
}

// The room's own bookkeeping through the real server: the master re-chosen when
// it leaves, and a late joiner given the objects created before it came.
TEST(RoomNetwork, MasterIsRechosenAndLateJoinersGetCachedObjects) {
    RoomServerProcess server;
    ASSERT_TRUE(server.up());
    RoomTestPlayer a(server.url, "A", ws()), b(server.url, "B", ws()), c(server.url, "C", ws());
    for (auto* p : {&a, &b, &c}) p->client.connect();
    ASSERT_TRUE(pumpUntil({&a, &b, &c}, [&] {
        return a.client.isConnected() && b.client.isConnected() && c.client.isConnected();
    }));
    a.client.createRoom("[friend]__TRIO", RoomOptions{3, {{"r", -1}}, {"r"}, true});
    ASSERT_TRUE(pumpUntil({&a}, [&] { return a.client.inRoom(); }));
    NetView* mine = a.client.instantiate("NetBattleController");
    ASSERT_NE(mine, nullptr);
    b.client.joinRoom("[friend]__TRIO");
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return b.client.inRoom() && b.saw("object:NetBattleController"); }));
    ASSERT_EQ(b.client.views().size(), 1u);
    EXPECT_EQ(b.client.views()[0]->owner, a.client.localActor());
    EXPECT_FALSE(b.client.views()[0]->mine);
    c.client.joinRoom("[friend]__TRIO");
    ASSERT_TRUE(pumpUntil({&a, &b, &c}, [&] { return c.client.inRoom() && c.client.playerCount() == 3; }));
    EXPECT_TRUE(c.saw("object:NetBattleController")) << "cached for every later joiner";

    const uint32_t leaver = a.client.localActor();
    a.client.leaveRoom();
    ASSERT_TRUE(pumpUntil({&a, &b, &c}, [&] { return c.client.playerCount() == 2 && b.client.isMasterClient(); }));
    EXPECT_FALSE(c.client.isMasterClient());
    EXPECT_EQ(c.client.masterActor(), b.client.localActor());
    const int left = c.indexOf("player-left:" + std::to_string(leaver));
    const int master = c.indexOf("master:" + std::to_string(b.client.localActor()));
    ASSERT_GE(left, 0);
    EXPECT_GT(master, left) << "the leave is told before the new master";
    EXPECT_TRUE(b.client.views().empty()) << "the leaver's objects go with it";
    EXPECT_TRUE(c.client.views().empty());
}

TEST(RoomNetwork, RefusedConnectionIsReportedAsDisconnected) {
    RoomTestPlayer a("ws://127.0.0.1:" + std::to_string(freeLoopbackPort()), "A", ws());
    a.client.connect();
    ASSERT_TRUE(pumpUntil({&a}, [&] { return !a.events.empty(); }));
    EXPECT_EQ(a.events.front(), "disconnected:" + std::to_string(int(RoomError::ServiceUnavailable)));
}

// Two server processes over one Redis: players who connected to different
// processes still meet, in the room's node.
TEST(RoomNetwork, TwoServersSharingRedisMatchTheirClients) {
    TestRedis* redis = TestRedis::get();
    if (!redis) GTEST_SKIP() << TestRedis::missingReason();
    redis->flush();
    std::string at = "127.0.0.1:" + std::to_string(redis->port());
    RoomServerProcess one({"--redis", at}), two({"--redis", at});
    ASSERT_TRUE(one.up());
    ASSERT_TRUE(two.up());
    ASSERT_NE(one.url, two.url);
    RoomTestPlayer a(one.url, "A", ws()), b(two.url, "B", ws());
    a.client.connect();
    b.client.connect();
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return a.client.isConnected() && b.client.isConnected(); }));
    matchRandomly(a, 3, "[Somebody]_7_8");
    ASSERT_TRUE(pumpUntil({&a}, [&] { return a.client.inRoom(); }));
    matchRandomly(b, 3, "[Somebody]_9_9");
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return b.client.inRoom() && a.client.playerCount() == 2; }));
    EXPECT_EQ(b.client.roomName(), "[Somebody]_7_8");
    EXPECT_FALSE(b.saw("random-failed"));

    a.client.setSerializationRate(10);
    a.client.setSendRate(10);
    a.client.instantiate("NetBattleController")->write = [](TypedWriter& w) { w.writeString("酸素"); };
    std::string got;
    b.onObject = [&](NetView& v) {
        v.read = [&](TypedReader& r) { r.readString(got); };
    };
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return !got.empty(); }));
    EXPECT_EQ(got, "酸素");

    // A rank-3 player on the second node does not meet a free one there.
    RoomTestPlayer c(two.url, "C", ws());
    c.client.connect();
    ASSERT_TRUE(pumpUntil({&c}, [&] { return c.client.isConnected(); }));
    c.client.joinRandomRoom({{"r", 0}}, 2);
    ASSERT_TRUE(pumpUntil({&c}, [&] { return c.events.size() >= 2; }));
    EXPECT_TRUE(c.saw("random-failed:" + std::to_string(int(RoomError::NoMatch))));

    // The room's node stops: its room leaves the shared directory with it.
    RedisDirectory shared("127.0.0.1", static_cast<uint16_t>(redis->port()));
    ASSERT_TRUE(shared.find("[Somebody]_7_8"));
    kill(one.process->pid(), SIGTERM);
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return !b.client.isConnected(); }));
    EXPECT_EQ(one.stop(), 0);
    EXPECT_FALSE(shared.find("[Somebody]_7_8"));
    EXPECT_TRUE(c.client.isConnected()) << "the other node serves on";
}

// Waits, servicing the players, until the shared directory shows the room on
// the given node (or, with an empty node, not at all).
bool directoryShows(RedisDirectory& shared, const std::string& room, const std::string& node,
                    std::initializer_list<RoomTestPlayer*> players, int timeoutMs = 8000) {
    return pumpUntil(players, [&] {
        auto e = shared.find(room);
        return node.empty() ? !e : e && e->node == node;
    }, timeoutMs);
}

// A node killed outright says nothing to anyone: once its lease runs out, the
// live node sends no player to it, and its room's name can be taken anew.
TEST(RoomNetwork, KilledNodeIsForgottenOnceItsLeaseRunsOut) {
    TestRedis* redis = TestRedis::get();
    if (!redis) GTEST_SKIP() << TestRedis::missingReason();
    redis->flush();
    std::string at = "127.0.0.1:" + std::to_string(redis->port());
    RoomServerProcess one({"--redis", at, "--lease-ms", "1500"}), two({"--redis", at, "--lease-ms", "1500"});
    ASSERT_TRUE(one.up());
    ASSERT_TRUE(two.up());
    RedisDirectory shared("127.0.0.1", static_cast<uint16_t>(redis->port()));
    {
        RoomTestPlayer a(one.url, "A", ws()), b(one.url, "B", ws());
        a.client.connect();
        b.client.connect();
        ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return a.client.isConnected() && b.client.isConnected(); }));
        a.client.createRoom("[friend]__GONE", duel(-1));
        b.client.createRoom("[Somebody]_1_2", duel(3));
        ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return a.client.inRoom() && b.client.inRoom(); }));
        ASSERT_TRUE(directoryShows(shared, "[friend]__GONE", one.url, {&a, &b}));
        ASSERT_TRUE(directoryShows(shared, "[Somebody]_1_2", one.url, {&a, &b}));
        kill(one.process->pid(), SIGKILL);
        EXPECT_EQ(one.stop(), 128 + SIGKILL);
    }
    RoomTestPlayer c(two.url, "C", ws()), d(two.url, "D", ws());
    c.client.connect();
    d.client.connect();
    ASSERT_TRUE(pumpUntil({&c, &d}, [&] { return c.client.isConnected() && d.client.isConnected(); }));
    ASSERT_TRUE(directoryShows(shared, "[friend]__GONE", "", {&c, &d})) << "unlisted after the lease";
    EXPECT_FALSE(shared.find("[Somebody]_1_2"));

    c.client.joinRoom("[friend]__GONE");
    ASSERT_TRUE(pumpUntil({&c}, [&] { return !c.events.empty() && c.events.back() != "master-server"; }));
    EXPECT_TRUE(c.saw("join-failed:" + std::to_string(int(RoomError::RoomNotFound))));
    c.client.joinRandomRoom({{"r", 3}}, 2);
    ASSERT_TRUE(pumpUntil({&c}, [&] { return c.indexOf("random-failed:" + std::to_string(int(RoomError::NoMatch))) >= 0; }));
    EXPECT_FALSE(c.client.inRoom());
    EXPECT_TRUE(c.client.isConnected()) << "never sent to the dead node";

    c.client.createRoom("[friend]__GONE", duel(-1));
    ASSERT_TRUE(pumpUntil({&c}, [&] { return c.client.inRoom(); }));
    EXPECT_EQ(shared.find("[friend]__GONE")->node, two.url);
    d.client.joinRoom("[friend]__GONE");
    ASSERT_TRUE(pumpUntil({&c, &d}, [&] { return d.client.inRoom() && c.client.playerCount() == 2; }));
    EXPECT_EQ(d.client.roomName(), "[friend]__GONE");
}

// A node frozen past its lease is taken for dead; thawed, it lists its rooms
// again with their players, except a name a live node took meanwhile: that
// room plays on where it is, unlisted.
TEST(RoomNetwork, NodeBackFromAFreezeRelistsItsRoomsUnlessTheNameWasTaken) {
    TestRedis* redis = TestRedis::get();
    if (!redis) GTEST_SKIP() << TestRedis::missingReason();
    redis->flush();
    std::string at = "127.0.0.1:" + std::to_string(redis->port());
    RoomServerProcess one({"--redis", at, "--lease-ms", "1500"}), two({"--redis", at, "--lease-ms", "1500"});
    ASSERT_TRUE(one.up());
    ASSERT_TRUE(two.up());
    RedisDirectory shared("127.0.0.1", static_cast<uint16_t>(redis->port()));
    RoomTestPlayer a(one.url, "A", ws()), b(one.url, "B", ws()), c(two.url, "C", ws());
    for (auto* p : {&a, &b, &c}) p->client.connect();
    ASSERT_TRUE(pumpUntil({&a, &b, &c}, [&] {
        return a.client.isConnected() && b.client.isConnected() && c.client.isConnected();
    }));
    a.client.createRoom("[friend]__KEEP", duel(-1));
    b.client.createRoom("[friend]__LOST", duel(-1));
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return a.client.inRoom() && b.client.inRoom(); }));
    ASSERT_TRUE(directoryShows(shared, "[friend]__LOST", one.url, {&a, &b, &c}));

    one.process->pause();
    ASSERT_TRUE(directoryShows(shared, "[friend]__KEEP", "", {&c}));
    c.client.createRoom("[friend]__LOST", duel(-1));
    ASSERT_TRUE(pumpUntil({&c}, [&] { return c.client.inRoom(); }));
    one.process->resume();
    ASSERT_TRUE(directoryShows(shared, "[friend]__KEEP", one.url, {&a, &b, &c})) << "relisted";
    EXPECT_EQ(shared.find("[friend]__KEEP")->count, 1);
    EXPECT_EQ(shared.find("[friend]__LOST")->node, two.url) << "the live node keeps the name";

    RoomTestPlayer d(two.url, "D", ws()), e(two.url, "E", ws());
    d.client.connect();
    e.client.connect();
    ASSERT_TRUE(pumpUntil({&a, &b, &c, &d, &e}, [&] { return d.client.isConnected() && e.client.isConnected(); }));
    d.client.joinRoom("[friend]__KEEP");
    e.client.joinRoom("[friend]__LOST");
    ASSERT_TRUE(pumpUntil({&a, &b, &c, &d, &e}, [&] {
        return a.client.playerCount() == 2 && c.client.playerCount() == 2;
    }));
    EXPECT_EQ(d.client.roomName(), "[friend]__KEEP");
    EXPECT_EQ(b.client.playerCount(), 1) << "the unlisted room gets nobody";
    EXPECT_TRUE(b.client.inRoom()) << "and plays on";
}

}  // namespace
