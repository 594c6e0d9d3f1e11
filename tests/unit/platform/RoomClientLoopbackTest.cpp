#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "RoomTestPlayer.h"
#include "platform/LoopbackRoomTransport.h"

namespace {

const char* kNode = "loop://a";

class RoomLoopback : public ::testing::Test {
protected:
    RoomLoopback() : node(kNode, [this] { return clockMs; }) { network.add(node); }

    RoomTestPlayer& player(const std::string& nick, const std::string& url = kNode) {
        players.push_back(std::make_unique<RoomTestPlayer>(url, nick, network.factory(), [this] { return clockMs; }));
        return *players.back();
    }
    RoomTestPlayer& connected(const std::string& nick, const std::string& url = kNode) {
        auto& p = player(nick, url);
        p.client.connect();
        pump();
        EXPECT_TRUE(p.client.isConnected()) << nick;
        return p;
    }
    // Every client services a few times; the clock moves stepMs each round.
    void pump(int rounds = 4, int stepMs = 0) {
        for (int i = 0; i < rounds; ++i) {
            clockMs += stepMs;
            for (auto& p : players)
                p->client.service();
        }
    }
    void pumpAll(int rounds, int stepMs, std::initializer_list<RoomTestPlayer*> only) {
        for (int i = 0; i < rounds; ++i) {
            clockMs += stepMs;
            for (auto* p : only) p->client.service();
        }
    }
    static RoomOptions duelRoom(int r) { return RoomOptions{2, {{"r", r}}, {"r"}, true}; }

    int64_t clockMs = 1000;
    LoopbackNetwork network;
    LoopbackNode node;
    std::vector<std::unique_ptr<RoomTestPlayer>> players;
};

}  // namespace

// Free (0), ranked (1-5) and named (-1) players only meet their own kind.
TEST_F(RoomLoopback, RandomJoinMeetsOnlyTheSameProperty) {
    struct Case {
        int hostR, joinerR;
        bool meet;
    } cases[] = {{0, 0, true}, {3, 3, true}, {0, 1, false}, {1, 0, false}, {5, 4, false},
                 {-1, 0, false}, {-1, 3, false}, {2, -1, false}};
    int n = 0;
    for (const auto& c : cases) {
        auto& host = connected("host" + std::to_string(n));
        auto& joiner = connected("joiner" + std::to_string(n));
        host.client.createRoom("[Somebody]_" + std::to_string(++n) + "_1", duelRoom(c.hostR));
        pump();
        ASSERT_TRUE(host.client.inRoom());
        joiner.client.joinRandomRoom({{"r", c.joinerR}}, 2);
        pump();
        EXPECT_EQ(joiner.client.inRoom(), c.meet) << c.hostR << " vs " << c.joinerR;
        EXPECT_EQ(joiner.saw("random-failed:" + std::to_string(int(RoomError::NoMatch))), !c.meet);
        EXPECT_EQ(host.client.playerCount(), c.meet ? 2 : 1);
        host.client.leaveRoom();
        joiner.client.leaveRoom();
        pump();
    }
}

// Two seekers who search at the same moment: a random join followed by a
// create leaves each alone in a room of its own; join-or-create pairs them.
TEST_F(RoomLoopback, SimultaneousSeekersMeetWithJoinOrCreate) {
    auto& a = connected("A");
    auto& b = connected("B");
    a.client.joinOrCreateRoom("[Somebody]_1_1", duelRoom(0));
    b.client.joinOrCreateRoom("[Somebody]_2_2", duelRoom(0));
    pump();
    ASSERT_TRUE(a.client.inRoom());
    ASSERT_TRUE(b.client.inRoom());
    EXPECT_EQ(a.client.roomName(), b.client.roomName());
    EXPECT_EQ(a.client.playerCount(), 2);

    auto& c = connected("C");
    auto& d = connected("D");
    c.client.joinRandomRoom({{"r", 0}}, 2);
    d.client.joinRandomRoom({{"r", 0}}, 2);
    pump();
    EXPECT_TRUE(c.saw("random-failed:" + std::to_string(int(RoomError::NoMatch))));
    EXPECT_TRUE(d.saw("random-failed:" + std::to_string(int(RoomError::NoMatch))));
}

TEST_F(RoomLoopback, NameTakenAndNameMissingFail) {
    auto& a = connected("A");
    auto& b = connected("B");
    a.client.createRoom("[friend]__ABC", duelRoom(-1));
    pump();
    b.client.createRoom("[friend]__ABC", duelRoom(-1));
    pump();
    EXPECT_TRUE(b.saw("create-failed:" + std::to_string(int(RoomError::NameTaken))));
    b.client.joinRoom("[friend]__NOPE");
    pump();
    EXPECT_TRUE(b.saw("join-failed:" + std::to_string(int(RoomError::RoomNotFound))));
    EXPECT_TRUE(b.client.isConnected());
    b.client.joinRoom("[friend]__ABC");
    pump();
    EXPECT_TRUE(b.client.inRoom());
    EXPECT_FALSE(b.client.isMasterClient());
    EXPECT_TRUE(a.client.isMasterClient());
}

TEST_F(RoomLoopback, FullAndClosedRoomsRefuseJoiners) {
    auto& a = connected("A");
    auto& b = connected("B");
    auto& c = connected("C");
    a.client.createRoom("[friend]__X", duelRoom(-1));
    pump();
    b.client.joinRoom("[friend]__X");
    pump();
    c.client.joinRoom("[friend]__X");
    pump();
    EXPECT_TRUE(c.saw("join-failed:" + std::to_string(int(RoomError::RoomFull))));
    b.client.leaveRoom();
    pump();
    a.client.setRoomOpen(false);
    pump();
    EXPECT_FALSE(a.client.roomOpen());
    c.client.joinRoom("[friend]__X");
    pump();
    EXPECT_TRUE(c.saw("join-failed:" + std::to_string(int(RoomError::RoomClosed))));
}

TEST_F(RoomLoopback, OnlyTheMasterClosesTheRoom) {
    auto& a = connected("A");
    auto& b = connected("B");
    a.client.createRoom("[friend]__X", duelRoom(-1));
    pump();
    b.client.joinRoom("[friend]__X");
    pump();
    b.client.setRoomOpen(false);
    pump();
    EXPECT_TRUE(b.saw("error:" + std::to_string(int(RoomError::NotMaster))));
    EXPECT_TRUE(a.client.roomOpen());
}

TEST_F(RoomLoopback, MasterIsRechosenWhenTheMasterLeaves) {
    auto& a = connected("A");
    auto& b = connected("B");
    auto& c = connected("C");
    a.client.createRoom("[friend]__X", RoomOptions{3, {{"r", -1}}, {"r"}, true});
    pump();
    b.client.joinRoom("[friend]__X");
    pump();
    c.client.joinRoom("[friend]__X");
    pump();
    ASSERT_EQ(c.client.localActor(), 3u);
    a.client.leaveRoom();
    pump();
    EXPECT_TRUE(a.saw("left-room"));
    EXPECT_TRUE(b.client.isMasterClient());
    EXPECT_FALSE(c.client.isMasterClient());
    EXPECT_EQ(c.client.masterActor(), 2u);
    int left = c.indexOf("player-left:1"), master = c.indexOf("master:2");
    ASSERT_GE(left, 0);
    EXPECT_GT(master, left) << "the leave is told before the new master";
    EXPECT_EQ(c.client.playerCount(), 2);
    // Actor numbers only grow: a newcomer never reuses the leaver's.
    auto& d = connected("D");
    d.client.joinRoom("[friend]__X");
    pump();
    EXPECT_EQ(d.client.localActor(), 4u);
}

TEST_F(RoomLoopback, LateJoinerReceivesCachedObjectsAndTheyDieWithTheirOwner) {
    auto& a = connected("A");
    a.client.createRoom("[friend]__X", duelRoom(-1));
    pump();
    NetView* mine = a.client.instantiate("NetBattleController");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->id >> 20, a.client.localActor());
    pump();
    auto& b = connected("B");
    b.client.joinRoom("[friend]__X");
    pump();
    ASSERT_TRUE(b.saw("object:NetBattleController"));
    auto views = b.client.views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->owner, 1u);
    EXPECT_FALSE(views[0]->mine);
    a.client.leaveRoom();
    pump();
    EXPECT_TRUE(b.client.views().empty());
}

TEST_F(RoomLoopback, UnknownTemplatesAreRefused) {
    auto& a = connected("A");
    auto& b = connected("B");
    a.client.createRoom("[friend]__X", duelRoom(-1));
    pump();
    b.client.joinRoom("[friend]__X");
    pump();
    a.client.instantiate("Anything");
    pump();
    EXPECT_TRUE(a.saw("error:" + std::to_string(int(RoomError::InvalidRequest))));
    EXPECT_FALSE(b.saw("object:Anything"));
}

// Each tick's values arrive in order, every tick, in the order written.
TEST_F(RoomLoopback, StateIsRelayedInOrderStampedWithTheSender) {
    auto& a = connected("A");
    auto& b = connected("B");
    a.client.createRoom("[friend]__X", duelRoom(-1));
    pump();
    b.client.joinRoom("[friend]__X");
    pump();
    a.client.setSerializationRate(4);
    a.client.setSendRate(4);
    int32_t written = 0;
    NetView* v = a.client.instantiate("NetBattleController");
    v->write = [&](TypedWriter& w) {
        w.writeInt(++written);
        w.writeBool(written % 2 == 0);
        w.writeString("名前");
    };
    std::vector<int32_t> got;
    b.onObject = [&](NetView& view) {
        view.read = [&](TypedReader& r) {
            int32_t n = 0;
            bool even = false;
            std::string name;
            if (r.readInt(n) && r.readBool(even) && r.readString(name) && even == (n % 2 == 0) && name == "名前")
                got.push_back(n);
        };
    };
    pump();
    pump(40, 250);  // ten seconds at four ticks a second
    ASSERT_GE(got.size(), 30u);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], static_cast<int32_t>(i + 1));
    EXPECT_EQ(b.client.desyncs(), 0);
}

TEST_F(RoomLoopback, AStreamReadAsTheWrongTypeIsReportedAsADesync) {
    auto& a = connected("A");
    auto& b = connected("B");
    a.client.createRoom("[friend]__X", duelRoom(-1));
    pump();
    b.client.joinRoom("[friend]__X");
    pump();
    a.client.setSerializationRate(1);
    a.client.setSendRate(1);
    NetView* v = a.client.instantiate("NetBattleController");
    v->write = [](TypedWriter& w) { w.writeInt(3); };
    bool applied = false;
    b.onObject = [&](NetView& view) {
        view.read = [&](TypedReader& r) {
            int32_t mode = 0;
            bool flag = false;
            if (r.readInt(mode) && r.readBool(flag)) applied = true;  // one value short
        };
    };
    pump(8, 500);
    EXPECT_FALSE(applied);
    EXPECT_GT(b.client.desyncs(), 0);
    EXPECT_TRUE(b.saw("error:" + std::to_string(int(RoomError::Desync))));
}

TEST_F(RoomLoopback, SilentClientIsDroppedWithinTheTimeout) {
    auto& a = connected("A");
    auto& b = connected("B");
    a.client.createRoom("[friend]__X", duelRoom(-1));
    pump();
    b.client.joinRoom("[friend]__X");
    pump();
    // A goes quiet; B keeps servicing (and pinging).
    pumpAll(18, 500, {&b});  // 9 s
    EXPECT_FALSE(b.saw("player-left:1"));
    pumpAll(6, 500, {&b});  // 12 s
    EXPECT_TRUE(b.saw("player-left:1"));
    EXPECT_TRUE(b.client.isMasterClient());
    EXPECT_EQ(b.client.playerCount(), 1);
}

// A server that welcomes the client and then never says anything again.
class SilentTransport final : public RoomTransport {
public:
    void open(const std::string&, Events e) override {
        events = std::move(e);
        opening = true;
    }
    void send(std::vector<uint8_t> frame) override {
        if (!frame.empty() && frame[0] == static_cast<uint8_t>(Op::Hello)) welcome = true;
    }
    void close() override { events = {}; }
    void poll() override {
        if (std::exchange(opening, false) && events.opened) events.opened();
        if (std::exchange(welcome, false) && events.message)
            events.message(encodeServer(WelcomeMsg{1, 2000, 10000, 4096}));
    }
    Events events;
    bool opening = false, welcome = false;
};

TEST_F(RoomLoopback, ClientDeclaresDisconnectionWhenTheServerGoesQuiet) {
    RoomTestPlayer a("quiet", "A", [] { return std::make_unique<SilentTransport>(); }, [this] { return clockMs; });
    a.client.connect();
    a.client.service();
    a.client.service();
    ASSERT_TRUE(a.client.isConnected());
    for (int i = 0; i < 19; ++i) {
        clockMs += 500;
        a.client.service();
    }
    EXPECT_TRUE(a.client.isConnected()) << "9.5 s of silence is within the timeout";
    for (int i = 0; i < 3; ++i) {
        clockMs += 500;
        a.client.service();
    }
    EXPECT_TRUE(a.saw("disconnected:" + std::to_string(int(RoomError::Timeout))));
    EXPECT_FALSE(a.client.isConnected());
}

TEST_F(RoomLoopback, RequestsOutOfPlaceFailWithACode) {
    auto& a = player("A");
    a.client.joinRandomRoom({{"r", 0}}, 2);  // not connected yet
    EXPECT_TRUE(a.saw("random-failed:" + std::to_string(int(RoomError::WrongRoomState))));
    a.client.connect();
    pump();
    a.client.createRoom("[friend]__X", duelRoom(-1));
    pump();
    a.client.joinRoom("[friend]__Y");  // already in a room
    EXPECT_TRUE(a.saw("join-failed:" + std::to_string(int(RoomError::WrongRoomState))));
    a.client.createRoom("bad name!", duelRoom(-1));
    a.client.leaveRoom();
    pump();
    a.client.createRoom("bad name!", duelRoom(-1));
    pump();
    EXPECT_TRUE(a.saw("create-failed:" + std::to_string(int(RoomError::InvalidRequest))));
}

TEST_F(RoomLoopback, LeavingReturnsToTheMasterServer) {
    auto& a = connected("A");
    a.client.createRoom("[friend]__X", duelRoom(-1));
    pump();
    a.events.clear();
    a.client.leaveRoom();
    pump();
    ASSERT_EQ(a.events, (std::vector<std::string>{"left-room", "master-server"}));
    EXPECT_FALSE(a.client.inRoom());
    EXPECT_TRUE(a.client.isConnected());
}

// Two nodes share one directory: a joiner on the other node is sent to the
// room's node with a seat token and lands in the same room.
TEST_F(RoomLoopback, JoinerOnAnotherNodeIsSentToTheRoomsNode) {
    MemoryDirectory shared(RoomLimits::kSeatTokenMs, [this] { return clockMs; });
    LoopbackNode one("loop://one", [this] { return clockMs; }, &shared);
    LoopbackNode two("loop://two", [this] { return clockMs; }, &shared);
    network.add(one);
    network.add(two);
    auto& a = connected("A", "loop://one");
    auto& b = connected("B", "loop://two");
    a.client.joinRandomRoom({{"r", 2}}, 2);
    pump();
    ASSERT_TRUE(a.saw("random-failed:" + std::to_string(int(RoomError::NoMatch))));
    a.client.createRoom("[Somebody]_5_6", duelRoom(2));
    pump();
    b.client.joinRandomRoom({{"r", 2}}, 2);
    pump(8);
    ASSERT_TRUE(b.client.inRoom());
    EXPECT_EQ(b.client.roomName(), "[Somebody]_5_6");
    EXPECT_EQ(a.client.playerCount(), 2);
    EXPECT_TRUE(a.saw("entered:2"));
    EXPECT_EQ(two.server().roomCount(), 0u);
    EXPECT_EQ(one.server().roomCount(), 1u);
    players.clear();  // their connections end before these nodes do
}

// The room's node is listed but unreachable: the joiner hears of it as a
// failed random join, and the seat it was promised comes back when the token
// runs out.
TEST_F(RoomLoopback, UnreachableRoomNodeFailsTheJoinAndTheSeatComesBack) {
    MemoryDirectory shared(RoomLimits::kSeatTokenMs, [this] { return clockMs; });
    LoopbackNode two("loop://two", [this] { return clockMs; }, &shared);
    network.add(two);
    shared.keepAlive("loop://gone");  // it still renews its lease: only clients cannot reach it
    ASSERT_EQ(shared.create(RoomEntry{"[Somebody]_1_1", "loop://gone", 2, 1, true, {{"r", 4}}, {"r"}}),
              RoomError::None);
    auto& b = connected("B", "loop://two");
    b.client.joinRandomRoom({{"r", 4}}, 2);
    pump(8);
    EXPECT_FALSE(b.client.inRoom());
    EXPECT_TRUE(b.saw("random-failed:" + std::to_string(int(RoomError::ServiceUnavailable))));
    EXPECT_TRUE(b.client.isConnected()) << "still on its own node";
    EXPECT_EQ(shared.find("[Somebody]_1_1")->count, 2) << "pending until the token expires";
    for (int half = 0; half < 2; ++half) {
        clockMs += RoomLimits::kSeatTokenMs / 2 + 1;
        ASSERT_TRUE(shared.keepAlive("loop://gone"));
    }
    shared.sweep();
    ASSERT_TRUE(shared.find("[Somebody]_1_1"));
    EXPECT_EQ(shared.find("[Somebody]_1_1")->count, 1);
    players.clear();  // their connections end before this node does
}

// A server that floods: the client keeps its tables bounded whatever it is told.
TEST_F(RoomLoopback, ClientBoundsWhatAServerTellsIt) {
    struct Flood final : RoomTransport {
        void open(const std::string&, Events e) override { events = std::move(e); }
        void send(std::vector<uint8_t> frame) override {
            if (frame.empty()) return;
            if (frame[0] == static_cast<uint8_t>(Op::Hello)) out.push_back(encodeServer(WelcomeMsg{1, 2000, 10000, 4096}));
            if (frame[0] == static_cast<uint8_t>(Op::JoinName)) {
                out.push_back(encodeServer(JoinedMsg{1, "[friend]__X", 1, 1, 2, true, {}, {{1, "me"}}, {}}));
                for (uint32_t actor = 2; actor < 40; ++actor) out.push_back(encodeServer(PlayerJoinedMsg{actor, "x", 2}));
                for (uint32_t i = 1; i <= 2000; ++i)
                    out.push_back(encodeServer(ObjectCreatedMsg{{2, (2u << 20) | (i % 700 + 1), "NetBattleController"}}));
            }
        }
        void close() override { events = {}; }
        void poll() override {
            if (!opened && events.opened) {
                opened = true;
                events.opened();
            }
            auto batch = std::move(out);
            out.clear();
            for (auto& f : batch)
                if (events.message) events.message(f);
        }
        Events events;
        bool opened = false;
        std::vector<std::vector<uint8_t>> out;
    };
    RoomTestPlayer a("flood", "A", [] { return std::make_unique<Flood>(); }, [this] { return clockMs; });
    a.client.connect();
    a.client.service();
    a.client.service();
    a.client.joinRoom("[friend]__X");
    a.client.service();
    ASSERT_TRUE(a.client.inRoom());
    EXPECT_LE(a.client.playerCount(), RoomLimits::kMaxPlayers);
    EXPECT_EQ(a.client.views().size(), static_cast<size_t>(RoomLimits::kMaxPlayers * RoomLimits::kMaxObjectsPerActor));
    std::set<uint32_t> ids;
    for (auto* v : a.client.views()) ids.insert(v->id);
    EXPECT_EQ(ids.size(), a.client.views().size()) << "a repeated announcement is one object";
}
