// The room logic alone, with fake connections: what a hostile or broken
// client can and cannot make the server do.
#include <gtest/gtest.h>

#include <optional>

#include "core/MemoryDirectory.h"
#include "core/RoomServer.h"
#include "protocol/TypedStream.h"

namespace {

// Stands in for the network side of one connection: it keeps what the server sends and the code it
// closes with. The span is only a view, so send copies the bytes.
struct FakeLink : SessionLink {
    void send(std::span<const uint8_t> f) override { frames.emplace_back(f.begin(), f.end()); }
    void close(CloseCode code) override { closed = code; }
    std::vector<std::vector<uint8_t>> frames;
    // Empty while the server has not closed the link; tests assert that it is set before they read
    // the code.
    std::optional<CloseCode> closed;

    // Decodes again from the raw frames on each call, so clearing frames clears the history for
    // the helpers below too. A frame that does not decode is left out without a failure.
    std::vector<ServerMessage> messages() const {
        std::vector<ServerMessage> out;
        for (const auto& f : frames)
            if (auto m = decodeServer(f)) out.push_back(*m);
        return out;
    }
    // Keeps the order of arrival, so at(0) is the first message of that type and back() the
    // latest.
    template <class T>
    std::vector<T> all() const {
        std::vector<T> out;
        for (const auto& m : messages())
            if (auto* x = std::get_if<T>(&m)) out.push_back(*x);
        return out;
    }
    // Looks at the failures since frames was last cleared, whatever request they answer.
    bool failedWith(RoomError e) const {
        for (const auto& f : all<FailedMsg>())
            if (f.code == static_cast<uint16_t>(e)) return true;
        return false;
    }
};

class RoomServerTest : public ::testing::Test {
protected:
    // The lambda gives the directory the same clock that tests hand to the server, so one change
    // to now moves both.
    RoomServerTest() : dir(RoomLimits::kSeatTokenMs, [this] { return now; }), server(dir, ServerConfig{}) {}

    struct Client {
        FakeLink link;
        uint32_t id = 0;
    };
    // Clients are held by pointer because the server is given a reference to the link and tests
    // keep the returned reference: both must stay valid when the vector grows.
    Client& open() {
        clients.push_back(std::make_unique<Client>());
        clients.back()->id = server.open(clients.back()->link, now);
        return *clients.back();
    }
    // Takes the path of a real frame, encoded first and then handed over as bytes; the replies are
    // in link.frames when it returns.
    void send(Client& c, const ClientMessage& m) { server.receive(c.id, encodeClient(m), now); }
    Client& hello(const std::string& nick = "p") {
        auto& c = open();
        send(c, HelloMsg{kRoomProtocolVersion, "luminata", "1", nick});
        return c;
    }
    // Does not check the outcome, so it also serves a test in which the create is refused. The
    // room made here has 2 seats, and its creator is actor 1.
    Client& inRoom(const std::string& room, bool create) {
        auto& c = hello();
        if (create) send(c, CreateMsg{1, room, 2, {{"r", -1}}, {"r"}, 0});
        else send(c, JoinNameMsg{1, room});
        return c;
    }
    static std::vector<uint8_t> ints(int n) {
        TypedWriter w;
        for (int i = 0; i < n; ++i) w.writeInt(i);
        return w.take();
    }

    // Declared before dir and server, as members are built in this order: dir's clock reads now,
    // and server is built from dir.
    int64_t now = 1000;
    MemoryDirectory dir;
    RoomServer server;
    std::vector<std::unique_ptr<Client>> clients;
};

TEST_F(RoomServerTest, BadHandshakesAndFramesCloseTheConnection) {
    struct Case {
        const char* what;
        // Sent in order; the last one is the one that must close the connection.
        std::vector<std::vector<uint8_t>> frames;
        CloseCode code;
    } cases[] = {
        {"a request before HELLO", {encodeClient(JoinRandomMsg{1, 2, {}})}, CloseCode::ProtocolError},
        {"another protocol version", {encodeClient(HelloMsg{2, "luminata", "1", "x"})}, CloseCode::VersionMismatch},
        {"another application", {encodeClient(HelloMsg{1, "other", "1", "x"})}, CloseCode::VersionMismatch},
        {"a second HELLO",
         {encodeClient(HelloMsg{1, "luminata", "1", "x"}), encodeClient(HelloMsg{1, "luminata", "1", "x"})},
         CloseCode::ProtocolError},
        {"a malformed frame", {encodeClient(HelloMsg{1, "luminata", "1", "x"}), {0x10, 1, 2}}, CloseCode::ProtocolError},
        {"an unknown opcode", {encodeClient(HelloMsg{1, "luminata", "1", "x"}), {0x7E}}, CloseCode::ProtocolError},
        {"a frame over 4 KiB",
         {encodeClient(HelloMsg{1, "luminata", "1", "x"}), std::vector<uint8_t>(RoomLimits::kMaxFrame + 1, 0x02)},
         CloseCode::TooLarge},
    };
    for (const auto& c : cases) {
        auto& client = open();
        for (const auto& f : c.frames) server.receive(client.id, f, now);
        ASSERT_TRUE(client.link.closed) << c.what;
        EXPECT_EQ(*client.link.closed, c.code) << c.what;
    }
    // Connections closed by the server are dropped without a call to closed.
    EXPECT_EQ(server.sessionCount(), 0u);
}

TEST_F(RoomServerTest, HelloMustComeWithinFiveSeconds) {
    auto& late = open();
    auto& prompt = hello();
    // One millisecond past the limit, counted from the moment both connections were opened.
    now += RoomLimits::kHelloMs + 1;
    // Gives this client recent traffic, so that silence is no reason for tick to close it.
    send(prompt, PingMsg{1});
    server.tick(now);
    ASSERT_TRUE(late.link.closed);
    EXPECT_EQ(*late.link.closed, CloseCode::Timeout);
    EXPECT_FALSE(prompt.link.closed);
}

TEST_F(RoomServerTest, FloodsAreRefusedThenClosed) {
    auto& c = hello();
    // The clock stands still, so no allowance comes back: 45 pings at once overrun it far enough
    // for a refusal but not for a close, and up to 60 more must bring the close.
    for (int i = 0; i < 45; ++i) send(c, PingMsg{static_cast<uint32_t>(i)});
    EXPECT_TRUE(c.link.failedWith(RoomError::RateLimited));
    EXPECT_FALSE(c.link.closed) << "a burst is refused, not punished";
    for (int i = 0; i < 60 && !c.link.closed; ++i) send(c, PingMsg{0});
    ASSERT_TRUE(c.link.closed);
    EXPECT_EQ(*c.link.closed, CloseCode::Abuse);
}

TEST_F(RoomServerTest, StatesAreLimitedPerSecond) {
    auto& a = inRoom("[friend]__X", true);
    auto& b = inRoom("[friend]__X", false);
    uint32_t obj = (1u << 20) | 1;
    send(a, InstantiateMsg{obj, "NetBattleController"});
    // 12 states in the same millisecond: kStateBurst of them reach b, the others are answered with
    // RateLimited.
    for (int i = 0; i < 12; ++i) send(a, StateMsg{static_cast<uint32_t>(i), {{obj, ints(1)}}});
    EXPECT_TRUE(a.link.failedWith(RoomError::RateLimited));
    EXPECT_EQ(b.link.all<StateRelayMsg>().size(), static_cast<size_t>(RoomLimits::kStateBurst));
    now += 1000;
    send(a, StateMsg{99, {{obj, ints(1)}}});
    EXPECT_EQ(b.link.all<StateRelayMsg>().back().tick, 99u) << "the bucket refills with time";
}

// Object ids carry their owner: nobody creates, or speaks for, another's objects.
TEST_F(RoomServerTest, ObjectsBelongToTheirCreator) {
    auto& a = inRoom("[friend]__X", true);
    auto& b = inRoom("[friend]__X", false);
    // 1048577 is actor 1 with counter 1, and 2097153 is actor 2 with counter 1; a joined first, so
    // it is actor 1.
    uint32_t aObj = (1u << 20) | 1, bObj = (2u << 20) | 1;
    struct Case {
        const char* what;
        uint32_t id;
        RoomError error;
    } cases[] = {
        {"another actor's range", aObj, RoomError::NotOwner},
        {"counter zero", 2u << 20, RoomError::NotOwner},
        {"actor zero", 5, RoomError::NotOwner},
    };
    send(a, InstantiateMsg{aObj, "NetBattleController"});
    for (const auto& c : cases) {
        // Forgets the failure of the case before, which would otherwise satisfy the check below.
        b.link.frames.clear();
        send(b, InstantiateMsg{c.id, "NetBattleController"});
        EXPECT_TRUE(b.link.failedWith(c.error)) << c.what;
        // Spreads the requests out, so that a rate limit does not answer in place of NotOwner.
        now += 100;
    }
    send(b, InstantiateMsg{bObj, "NetBattleController"});
    b.link.frames.clear();
    a.link.frames.clear();
    // b has an object of its own by now, so the reason for refusal is the id and not the lack of
    // an object.
    send(b, StateMsg{1, {{aObj, ints(2)}}});
    EXPECT_TRUE(b.link.failedWith(RoomError::NotOwner));
    EXPECT_TRUE(a.link.all<StateRelayMsg>().empty()) << "a forged state is not relayed";
    send(b, StateMsg{2, {{bObj, ints(2)}}});
    auto relayed = a.link.all<StateRelayMsg>();
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0].sender, 2u) << "stamped by the server, not the client";
}

TEST_F(RoomServerTest, ObjectsPerPlayerAreCapped) {
    auto& a = inRoom("[friend]__X", true);
    auto& b = inRoom("[friend]__X", false);
    // Counters start at 1 because 0 is refused in an id; the loop goes one past the cap, so just
    // the last request fails. At 60 ms apart this makes about 17 messages a second.
    for (int i = 1; i <= RoomLimits::kMaxObjectsPerActor + 1; ++i) {
        send(a, InstantiateMsg{(1u << 20) | static_cast<uint32_t>(i), "NetBattleController"});
        now += 60;  // stay under the message rate
    }
    EXPECT_TRUE(a.link.failedWith(RoomError::LimitReached));
    EXPECT_EQ(b.link.all<ObjectCreatedMsg>().size(), static_cast<size_t>(RoomLimits::kMaxObjectsPerActor));
    EXPECT_TRUE(a.link.all<ObjectCreatedMsg>().empty()) << "the creator gets no echo";
}

TEST_F(RoomServerTest, BadRoomOptionsAreRefused) {
    struct Case {
        const char* what;
        // In order: request id, room name, number of players, properties, lobby keys, flags.
        CreateMsg msg;
    } cases[] = {
        {"no players", {1, "a", 0, {}, {}, 0}},
        {"nine players", {1, "a", 9, {}, {}, 0}},
        {"bad name", {1, "a b", 2, {}, {}, 0}},
        {"lobby key without a property", {1, "a", 2, {}, {"r"}, 0}},
        {"duplicate property", {1, "a", 2, {{"r", 1}, {"r", 2}}, {"r"}, 0}},
        {"bad property key", {1, "a", 2, {{"r r", 1}}, {}, 0}},
        {"unknown flag", {1, "a", 2, {}, {}, 4}},
    };
    for (const auto& c : cases) {
        auto& client = hello();
        send(client, c.msg);
        EXPECT_TRUE(client.link.failedWith(RoomError::InvalidRequest)) << c.what;
        // A refused request must leave no room behind.
        EXPECT_EQ(server.roomCount(), 0u) << c.what;
    }
}

TEST_F(RoomServerTest, FullServerRefusesNewConnections) {
    ServerConfig small;
    small.maxSessions = 2;
    // A separate server that takes 2 sessions; open answers the third with id 0 and still closes
    // its link, so the client learns why.
    RoomServer tiny(dir, small);
    FakeLink l1, l2, l3;
    EXPECT_NE(tiny.open(l1, now), 0u);
    EXPECT_NE(tiny.open(l2, now), 0u);
    EXPECT_EQ(tiny.open(l3, now), 0u);
    ASSERT_TRUE(l3.closed);
    EXPECT_EQ(*l3.closed, CloseCode::ServerFull);
}

TEST_F(RoomServerTest, ShutdownTellsEveryoneAndUnlistsTheRooms) {
    auto& a = inRoom("[friend]__X", true);
    auto& b = inRoom("[friend]__X", false);
    // A session without a room must be told as well.
    auto& idle = hello();
    server.shutdown();
    for (auto* c : {&a, &b, &idle}) {
        ASSERT_TRUE(c->link.closed);
        EXPECT_EQ(*c->link.closed, CloseCode::Shutdown);
    }
    EXPECT_FALSE(dir.find("[friend]__X"));
    EXPECT_EQ(server.roomCount(), 0u);
}

TEST_F(RoomServerTest, ClientsCannotClaimActorsOrMasters) {
    // Nothing in the protocol lets a client name its actor or the master;
    // the server numbers joiners itself, and a leaver's number is not reused.
    auto& a = inRoom("[friend]__X", true);
    auto& b = inRoom("[friend]__X", false);
    ASSERT_EQ(b.link.all<JoinedMsg>().at(0).myActor, 2u);
    EXPECT_EQ(b.link.all<JoinedMsg>().at(0).masterActor, 1u);
    send(b, SetOpenMsg{5, false});
    EXPECT_TRUE(b.link.failedWith(RoomError::NotMaster));
    // a was the master; b is the only player left and takes over, after which the kind of request
    // refused above goes through.
    send(a, ByeMsg{});
    auto changed = b.link.all<MasterChangedMsg>();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].actor, 2u);
    send(b, SetOpenMsg{6, false});
    EXPECT_FALSE(b.link.all<RoomUpdateMsg>().empty());
}

}  // namespace

namespace {

// A seat on another node stays pending for 15 s: one client holds one at most,
// and gives it back when it asks for another or goes away.
TEST_F(RoomServerTest, ASessionHoldsOnePendingSeatAtMost) {
    // Plays the part of another node, with one room that has 4 seats and 1 player.
    dir.keepAlive("ws://other:1");
    ASSERT_EQ(dir.create(RoomEntry{"[Somebody]_9_9", "ws://other:1", 4, 1, true, {{"r", 2}}, {"r"}}), RoomError::None);
    auto& c = hello();
    // The clock stands still, so no seat runs out by time. Ten requests lead to ten redirects; if
    // the seats were kept, 1 player and 3 seats would fill the room and the fourth request would
    // fail.
    for (int i = 0; i < 5; ++i) {
        send(c, JoinRandomMsg{static_cast<uint32_t>(i + 1), 4, {{"r", 2}}});
        send(c, JoinNameMsg{static_cast<uint32_t>(i + 10), "[Somebody]_9_9"});
    }
    EXPECT_EQ(c.link.all<RedirectMsg>().size(), 10u);
    // 1 player plus the one seat still held.
    EXPECT_EQ(dir.find("[Somebody]_9_9")->count, 2);
    server.closed(c.id);
    EXPECT_EQ(dir.find("[Somebody]_9_9")->count, 1);
}

// This node was away past its lease and another took its room's name: the
// room plays on here unlisted, and a new room of that name here is refused
// rather than put in its place.
TEST_F(RoomServerTest, RoomThatLostItsNameToAnotherNodePlaysOnUnlisted) {
    auto& a = inRoom("[friend]__X", true);
    // 1 ms past the lease, so that the directory lets another node take the name.
    now += RoomLimits::kNodeLeaseMs + 1;
    send(a, PingMsg{1});  // its player is still there
    dir.keepAlive("ws://other:1");
    ASSERT_EQ(dir.create(RoomEntry{"[friend]__X", "ws://other:1", 2, 1, true, {}, {}}), RoomError::None);
    server.tick(now);
    EXPECT_EQ(dir.find("[friend]__X")->node, "ws://other:1");
    // With the name free in the directory, only the room still held by this server can be the
    // reason to refuse the next create.
    dir.remove("[friend]__X");
    auto& b = inRoom("[friend]__X", true);
    EXPECT_TRUE(b.link.failedWith(RoomError::NameTaken));
    EXPECT_EQ(server.roomCount(), 1u);
    EXPECT_FALSE(dir.find("[friend]__X")) << "the unlisted room is not listed again";
    // A change to the room is another chance to write it to the directory, which must not happen
    // while it is unlisted.
    send(a, SetOpenMsg{2, false});
    EXPECT_FALSE(a.link.all<RoomUpdateMsg>().empty()) << "its players still play";
    EXPECT_FALSE(dir.find("[friend]__X"));
}

}  // namespace
