// One suite for every room directory: what the in-memory one does in a single
// process, the Redis one must do across processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "RedisFixture.h"
#include "core/MemoryDirectory.h"
#include "redis/RedisDirectory.h"

namespace {

// Short enough for a test to sleep past it.
constexpr int kShortTokenMs = 300;
// Redis keeps leases on its own clock, so its lease tests sleep: short ones.
constexpr int kShortLeaseMs = 600;
// Node names are plain keys to the directory; these tests open no connection to them.
constexpr const char* kNodeA = "ws://node-a";
constexpr const char* kNodeB = "ws://node-b";

// The test parameter: name selects the implementation in SetUp and ends up as the suffix of the
// test's name.
struct Kind {
    const char* name;
};

// Runs each TEST_P below against both directories. A null redis_ means the in-memory one, and the
// helpers branch on that, so the test bodies need not know which they are talking to.
class DirectoryContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (std::string(GetParam().name) == "redis") {
            redis_ = TestRedis::get();
            if (!redis_) GTEST_SKIP() << TestRedis::missingReason();
            // Tests share one Redis server, so each starts by emptying it; rooms left from an
            // earlier test would cause NameTaken or stray matches.
            redis_->flush();
        }
        // Must come after redis_ is set, since make chooses the implementation by it.
        dir_ = make(RoomLimits::kSeatTokenMs);
    }

    // A directory for node A, its lease held.
    std::unique_ptr<RoomDirectory> make(int tokenMs, int leaseMs = RoomLimits::kNodeLeaseMs) {
        // Remembered for peer() and outlastLease(), so a test that wants a short lease calls make
        // before either of them.
        leaseMs_ = leaseMs;
        std::unique_ptr<RoomDirectory> d;
        if (redis_)
            d = std::make_unique<RedisDirectory>("127.0.0.1", static_cast<uint16_t>(redis_->port()), "t:", tokenMs, leaseMs);
        else
            d = std::make_unique<MemoryDirectory>(tokenMs, [this] { return clock(); }, leaseMs);
        // Without a held lease the Redis scripts treat the node's rooms as gone, and a room just
        // created could not be found.
        d->keepAlive(kNodeA);
        return d;
    }

    // Node B's view of the directory: another connection (another process)
    // for Redis, the same object in memory.
    RoomDirectory& peer() {
        if (!redis_) return *dir_;
        // Built on first use with the lease length known by then. It takes no lease itself; a test
        // that lists rooms for node B calls keepAlive first.
        if (!peer_)
            peer_ = std::make_unique<RedisDirectory>("127.0.0.1", static_cast<uint16_t>(redis_->port()), "t:",
                                                     RoomLimits::kSeatTokenMs, leaseMs_);
        return *peer_;
    }

    // Lets one and a half leases go by while the given nodes keep renewing
    // theirs: Redis really waits, memory moves its clock.
    void outlastLease(std::vector<std::pair<RoomDirectory*, const char*>> renewing = {}) {
        // Six steps of a quarter lease make one and a half: with 600 ms that is 6 x 150 = 900 ms.
        // A node renewed at each step goes about 150 ms between renewals, far inside its 600.
        int step = leaseMs_ / 4;
        for (int i = 0; i < 6; ++i) {
            if (redis_) std::this_thread::sleep_for(std::chrono::milliseconds(step));
            else skewMs_ += step;
            for (auto& [d, node] : renewing) EXPECT_TRUE(d->keepAlive(node)) << node << " kept its lease";
        }
    }

    // Real time plus the skew, so the in-memory directory notices both a real sleep and a jump
    // made by outlastLease.
    int64_t clock() const {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + skewMs_;
    }

    // An open room of node A with one member and the property r. The default lobby list makes r
    // usable as a filter; passing {} keeps the property but hides it from random joins.
    static RoomEntry room(const std::string& name, int r, int max = 2, std::vector<std::string> lobby = {"r"}) {
        return RoomEntry{name, kNodeA, max, 1, true, {{"r", r}}, std::move(lobby)};
    }
    static RoomEntry roomOf(const char* node, const std::string& name, int r) {
        RoomEntry e = room(name, r);
        e.node = node;
        return e;
    }

    // Null for the in-memory kind.
    TestRedis* redis_ = nullptr;
    // Milliseconds by which outlastLease has moved the in-memory clock ahead.
    int64_t skewMs_ = 0;
    int leaseMs_ = RoomLimits::kNodeLeaseMs;
    std::unique_ptr<RoomDirectory> dir_;
    std::unique_ptr<RoomDirectory> peer_;
};

TEST_P(DirectoryContract, CreateListsTheRoomAndRefusesATakenName) {
    EXPECT_EQ(dir_->create(room("[friend]__A", -1)), RoomError::None);
    auto e = dir_->find("[friend]__A");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->count, 1);
    EXPECT_EQ(e->maxPlayers, 2);
    EXPECT_EQ(e->node, "ws://node-a");
    // The negative value must survive the trip through Redis, where properties are stored as text.
    EXPECT_EQ(e->props, (RoomProps{{"r", -1}}));
    // Differs in its property, which must not matter: the name alone decides.
    EXPECT_EQ(dir_->create(room("[friend]__A", 0)), RoomError::NameTaken);
    EXPECT_FALSE(dir_->find("[friend]__B"));
}

// Free (0), ranked (1-5) and named (-1) rooms only ever meet their own kind.
TEST_P(DirectoryContract, RandomJoinMatchesOnlyEqualProperty) {
    std::vector<int> values = {-1, 0, 1, 2, 3, 4, 5};
    // The names shift the value by one to avoid a minus sign: -1 is room0 and 5 is room6.
    for (int v : values) ASSERT_EQ(dir_->create(room("room" + std::to_string(v + 1), v)), RoomError::None);
    for (int v : values) {
        SeatClaim c = dir_->claimRandom({{"r", v}}, 2);
        ASSERT_EQ(c.error, RoomError::None) << "r=" << v;
        EXPECT_EQ(c.room, "room" + std::to_string(v + 1)) << "r=" << v;
        EXPECT_EQ(c.node, "ws://node-a");
        // Each room holds 1 of 2, so the claim above took its last seat, and no room of another
        // value may stand in for it.
        EXPECT_EQ(dir_->claimRandom({{"r", v}}, 2).error, RoomError::NoMatch) << "r=" << v << " is full now";
    }
    EXPECT_EQ(dir_->claimRandom({{"r", 6}}, 2).error, RoomError::NoMatch);
}

TEST_P(DirectoryContract, RandomJoinFiltersOnlyOnLobbyPropertiesAndPlayerLimit) {
    // Has r = 0 and the right size, but does not list r for the lobby, so the filter must pass it
    // over.
    ASSERT_EQ(dir_->create(room("hidden", 0, 2, {})), RoomError::None);
    ASSERT_EQ(dir_->create(room("three", 0, 3)), RoomError::None);
    // "three" matches on r but seats 3, and the limit asks for exactly 2.
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).error, RoomError::NoMatch);
    SeatClaim c = dir_->claimRandom({{"r", 0}}, 3);
    EXPECT_EQ(c.error, RoomError::None);
    EXPECT_EQ(c.room, "three");
}

TEST_P(DirectoryContract, RandomJoinTakesTheOldestRoomFirst) {
    ASSERT_EQ(dir_->create(room("first", 0)), RoomError::None);
    ASSERT_EQ(dir_->create(room("second", 0)), RoomError::None);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).room, "first");
    // The first claim filled "first" (1 + 1 of 2), so the next oldest is offered.
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).room, "second");
    // No filter and a limit of 0 accept any room, yet both are full.
    EXPECT_EQ(dir_->claimRandom({}, 0).error, RoomError::NoMatch);
}

TEST_P(DirectoryContract, PendingSeatCountsAsTaken) {
    ASSERT_EQ(dir_->create(room("duel", 0)), RoomError::None);
    SeatClaim c = dir_->claimByName("duel");
    ASSERT_EQ(c.error, RoomError::None);
    EXPECT_NE(c.token, 0u);
    // One member plus one unconfirmed seat: the claim itself raises the count, which keeps two
    // joiners from being promised the same place.
    EXPECT_EQ(dir_->find("duel")->count, 2);
    EXPECT_EQ(dir_->claimByName("duel").error, RoomError::RoomFull);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).error, RoomError::NoMatch);
}

TEST_P(DirectoryContract, JoinByNameFailures) {
    ASSERT_EQ(dir_->create(room("closed", 0)), RoomError::None);
    // The room still has a free seat, so only the open flag can cause the refusal.
    dir_->setOpen("closed", false);
    struct Case {
        const char* name;
        RoomError error;
    } cases[] = {{"missing", RoomError::RoomNotFound}, {"closed", RoomError::RoomClosed}};
    for (const auto& c : cases) EXPECT_EQ(dir_->claimByName(c.name).error, c.error) << c.name;
}

TEST_P(DirectoryContract, TokensConfirmOnceAndOnlyForTheirRoom) {
    ASSERT_EQ(dir_->create(room("a", 0, 4)), RoomError::None);
    ASSERT_EQ(dir_->create(room("b", 1, 4)), RoomError::None);
    SeatClaim c = dir_->claimByName("a");
    // A try against the wrong room must not use up the token, since it is confirmed for "a"
    // further down.
    EXPECT_EQ(dir_->confirm("b", c.token), RoomError::SeatExpired);
    // Differs from the issued token in a single bit.
    EXPECT_EQ(dir_->confirm("a", c.token ^ 1), RoomError::SeatExpired);
    EXPECT_EQ(dir_->confirm("a", c.token), RoomError::None);
    EXPECT_EQ(dir_->confirm("a", c.token), RoomError::SeatExpired);
    // Confirming adds nothing: the claim had already taken the count from 1 to 2.
    EXPECT_EQ(dir_->find("a")->count, 2);
}

TEST_P(DirectoryContract, ReleasedSeatIsFreeAgain) {
    ASSERT_EQ(dir_->create(room("duel", 0)), RoomError::None);
    SeatClaim c = dir_->claimRandom({{"r", 0}}, 2);
    dir_->release("duel", c.token);
    dir_->release("duel", c.token);  // twice gives back one seat only
    // The claim made it 2 and the first release 1. The second finds no such token; had it counted
    // too, the result would be 0.
    EXPECT_EQ(dir_->find("duel")->count, 1);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).error, RoomError::None);
}

TEST_P(DirectoryContract, UnconfirmedSeatExpires) {
    // Replaces the directory from SetUp with one whose tokens last 300 ms.
    dir_ = make(kShortTokenMs);
    ASSERT_EQ(dir_->create(room("duel", 0)), RoomError::None);
    SeatClaim c = dir_->claimRandom({{"r", 0}}, 2);
    ASSERT_EQ(c.error, RoomError::None);
    // Both kinds really wait here, 450 ms against a 300 ms token; the in-memory clock follows real
    // time as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(kShortTokenMs + 150));
    dir_->sweep();
    // The sweep gave the seat back, taking the count from 2 to 1.
    EXPECT_EQ(dir_->find("duel")->count, 1);
    EXPECT_EQ(dir_->confirm("duel", c.token), RoomError::SeatExpired);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).error, RoomError::None);
}

TEST_P(DirectoryContract, LastLeaverUnlistsTheRoom) {
    ASSERT_EQ(dir_->create(room("duel", 0)), RoomError::None);
    SeatClaim c = dir_->claimByName("duel");
    ASSERT_EQ(dir_->confirm("duel", c.token), RoomError::None);
    dir_->leave("duel");
    EXPECT_EQ(dir_->find("duel")->count, 1);
    // This claim stays unconfirmed, so the room now counts 2: one member and one pending seat.
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).room, "duel") << "a freed seat is offered again";
    // Leaves 1, which is the pending seat alone. Pending seats do not keep a room listed, so it
    // goes.
    dir_->leave("duel");
    // The room is already gone; a further leave must change nothing.
    dir_->leave("duel");
    EXPECT_FALSE(dir_->find("duel"));
    EXPECT_EQ(dir_->create(room("duel", 0)), RoomError::None);
}

TEST_P(DirectoryContract, ClosedRoomIsNotMatchedUntilReopened) {
    ASSERT_EQ(dir_->create(room("duel", 0, 3)), RoomError::None);
    dir_->setOpen("duel", false);
    // The limit of 0 accepts any size and two of three seats are free, so closing is the only
    // reason for no match.
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 0).error, RoomError::NoMatch);
    dir_->setOpen("duel", true);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 0).error, RoomError::None);
}

TEST_P(DirectoryContract, RemoveUnlistsWhateverTheCount) {
    ASSERT_EQ(dir_->create(room("duel", 0)), RoomError::None);
    SeatClaim c = dir_->claimByName("duel");
    dir_->remove("duel");
    EXPECT_FALSE(dir_->find("duel"));
    // Removal deletes the pending seats with the room, so the token is unknown and the answer is
    // SeatExpired, not RoomNotFound.
    EXPECT_EQ(dir_->confirm("duel", c.token), RoomError::SeatExpired);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).error, RoomError::NoMatch);
}

// A killed node stops renewing: once its lease lapses its rooms are neither
// found nor handed to joiners, while a live node's rooms still are. More dead
// rooms than a random join looks at wait ahead of the live one.
TEST_P(DirectoryContract, LapsedLeaseHidesTheNodesRooms) {
    dir_ = make(RoomLimits::kSeatTokenMs, kShortLeaseMs);
    RoomDirectory& b = peer();
    // The first keepAlive takes the lease anew and so returns false, though B holds it from then
    // on.
    EXPECT_FALSE(b.keepAlive(kNodeB)) << "a lease never held";
    // The Redis script reads 64 candidates at a time, oldest first, so a hundred rooms fill its
    // window before "alive" comes into view.
    for (int i = 1; i <= 100; ++i) ASSERT_EQ(dir_->create(room("dead" + std::to_string(i), 0, 4)), RoomError::None);
    ASSERT_EQ(b.create(roomOf(kNodeB, "alive", 0)), RoomError::None);
    // Renews after the hundred creates and checks that the lease did not lapse during them.
    ASSERT_TRUE(dir_->keepAlive(kNodeA));
    ASSERT_TRUE(b.find("dead1")) << "listed while its node renews";
    outlastLease({{&b, kNodeB}});
    EXPECT_FALSE(b.find("dead1"));
    EXPECT_FALSE(b.find("dead2"));
    // In Redis this claim also unlists dead2, where find merely hides a dead node's room.
    EXPECT_EQ(b.claimByName("dead2").error, RoomError::RoomNotFound);
    // In Redis 99 dead rooms are left: the first pass unlists 64, the second meets the other 35
    // and then "alive".
    SeatClaim c = b.claimRandom({{"r", 0}}, 0);
    EXPECT_EQ(c.error, RoomError::None);
    EXPECT_EQ(c.room, "alive") << "the older rooms of the dead node are passed over";
    EXPECT_EQ(c.node, kNodeB);
    // "alive" seats 2 and the claim above filled it.
    EXPECT_EQ(b.claimRandom({{"r", 0}}, 0).error, RoomError::NoMatch);
    EXPECT_EQ(b.create(roomOf(kNodeB, "dead1", 0)), RoomError::None) << "a dead node's name is free";
    EXPECT_EQ(b.find("dead1")->node, kNodeB);
}

// The sweep unlists a dead node's rooms outright: a seat claimed there before
// the node died can no longer be confirmed.
TEST_P(DirectoryContract, SweepUnlistsTheRoomsOfADeadNode) {
    dir_ = make(RoomLimits::kSeatTokenMs, kShortLeaseMs);
    RoomDirectory& b = peer();
    b.keepAlive(kNodeB);
    ASSERT_EQ(dir_->create(room("dead", 0, 4)), RoomError::None);
    ASSERT_EQ(b.create(roomOf(kNodeB, "alive", 0)), RoomError::None);
    // B claims a seat in a room of A, as a joiner arriving through another node would.
    SeatClaim c = b.claimByName("dead");
    ASSERT_EQ(c.error, RoomError::None);
    outlastLease({{&b, kNodeB}});
    b.sweep();
    // The Redis confirm script checks the pending seat and not the lease, so this refusal rests on
    // the sweep having deleted the seat along with the room.
    EXPECT_EQ(dir_->confirm("dead", c.token), RoomError::SeatExpired);
    EXPECT_FALSE(b.find("dead"));
    ASSERT_TRUE(b.find("alive"));
    // The live node's room keeps its one member through the sweep.
    EXPECT_EQ(b.find("alive")->count, 1);
}

// A node that was paused or cut off past its lease hears so from keepAlive,
// finds nothing of its own listed, and relists what it holds with its members.
TEST_P(DirectoryContract, NodeBackFromALapseRelistsItsRooms) {
    dir_ = make(RoomLimits::kSeatTokenMs, kShortLeaseMs);
    // A renewal, not a first taking: make already acquired the lease.
    EXPECT_TRUE(dir_->keepAlive(kNodeA));
    ASSERT_EQ(dir_->create(room("duel", 0, 3)), RoomError::None);
    ASSERT_EQ(dir_->confirm("duel", dir_->claimByName("duel").token), RoomError::None);
    // Nobody renews, so A's own lease lapses.
    outlastLease();
    EXPECT_FALSE(dir_->keepAlive(kNodeA));
    EXPECT_TRUE(dir_->keepAlive(kNodeA)) << "held again";
    // A holds its lease again by now, so the room is not merely hidden: the listing itself has
    // been removed.
    EXPECT_FALSE(dir_->find("duel")) << "listings from before the lapse are gone";
    RoomEntry held = room("duel", 0, 3);
    // The member it was created with plus the one confirmed above.
    held.count = 2;
    ASSERT_EQ(dir_->relist(held), RoomError::None);
    ASSERT_TRUE(dir_->find("duel"));
    EXPECT_EQ(dir_->find("duel")->count, 2);
    EXPECT_EQ(dir_->relist(held), RoomError::None) << "relisting its own room again replaces it";
    EXPECT_EQ(dir_->find("duel")->count, 2);
    // Two of three seats were relisted as taken, so one claim succeeds and the next finds the room
    // full.
    EXPECT_EQ(dir_->claimByName("duel").error, RoomError::None);
    EXPECT_EQ(dir_->claimByName("duel").error, RoomError::RoomFull);
}

// While a node was away a live one took its room's name: the name stays with
// the live node, the returning one plays on unlisted.
TEST_P(DirectoryContract, RelistOfANameTakenMeanwhileIsRefused) {
    dir_ = make(RoomLimits::kSeatTokenMs, kShortLeaseMs);
    RoomDirectory& b = peer();
    b.keepAlive(kNodeB);
    ASSERT_EQ(dir_->create(room("taken", 0)), RoomError::None);
    ASSERT_EQ(dir_->create(room("kept", 0)), RoomError::None);
    EXPECT_EQ(b.create(roomOf(kNodeB, "taken", 0)), RoomError::NameTaken) << "not while its node lives";
    outlastLease({{&b, kNodeB}});
    // The same call that failed above succeeds once A's lease has lapsed.
    ASSERT_EQ(b.create(roomOf(kNodeB, "taken", 0)), RoomError::None);
    // Taking the lease anew unlists what is still under A. "taken" now belongs to B and must
    // survive this.
    EXPECT_FALSE(dir_->keepAlive(kNodeA));
    // A relist may replace the node's own listing, but not that of another live node.
    EXPECT_EQ(dir_->relist(room("taken", 0)), RoomError::NameTaken);
    EXPECT_EQ(dir_->relist(room("kept", 0)), RoomError::None);
    EXPECT_EQ(b.find("taken")->node, kNodeB);
    EXPECT_EQ(b.find("kept")->node, kNodeA);
}

INSTANTIATE_TEST_SUITE_P(Directories, DirectoryContract, ::testing::Values(Kind{"memory"}, Kind{"redis"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Several nodes, each with its own connection, racing for seats: every seat is
// taken once and no room is overfilled.
TEST(RedisDirectory, ConcurrentNodesNeverOverfillARoom) {
    TestRedis* redis = TestRedis::get();
    if (!redis) GTEST_SKIP() << TestRedis::missingReason();
    redis->flush();
    // Each room has one free seat, so 8 x 10 = 80 attempts compete for 20 seats.
    constexpr int kRooms = 20, kNodes = 8, kTries = 10;
    RedisDirectory setup("127.0.0.1", static_cast<uint16_t>(redis->port()), "t:");
    // The rooms need a leased node to count as listed. Nothing renews it, so the race has to end
    // within the default lease.
    setup.keepAlive("n");
    for (int i = 0; i < kRooms; ++i)
        ASSERT_EQ(setup.create(RoomEntry{"room" + std::to_string(i), "n", 2, 1, true, {{"r", 0}}, {"r"}}), RoomError::None);
    std::atomic<int> seats{0};
    std::vector<std::thread> nodes;
    for (int n = 0; n < kNodes; ++n) {
        nodes.emplace_back([&] {
            // One directory per thread, because a hiredis connection must not be used by several
            // threads at once. These only claim, so they need no lease.
            RedisDirectory dir("127.0.0.1", static_cast<uint16_t>(redis->port()), "t:");
            for (int t = 0; t < kTries; ++t)
                if (dir.claimRandom({{"r", 0}}, 2).error == RoomError::None) seats++;
        });
    }
    // The threads use seats and redis by reference, so they are joined before the count is read.
    for (auto& t : nodes) t.join();
    // Fewer would mean a free seat was missed, more that one was handed out twice.
    EXPECT_EQ(seats.load(), kRooms);
    for (int i = 0; i < kRooms; ++i) EXPECT_EQ(setup.find("room" + std::to_string(i))->count, 2);
}

// A node restarted under the same URL is a new process: the rooms the old one
// left are unlisted at its first renewal, not a lease later.
TEST(RedisDirectory, RestartUnderTheSameUrlForgetsTheOldProcessesRooms) {
    TestRedis* redis = TestRedis::get();
    if (!redis) GTEST_SKIP() << TestRedis::missingReason();
    redis->flush();
    auto port = static_cast<uint16_t>(redis->port());
    RedisDirectory old("127.0.0.1", port, "t:");
    old.keepAlive(kNodeA);
    ASSERT_EQ(old.create(RoomEntry{"left", kNodeA, 2, 1, true, {{"r", 0}}, {"r"}}), RoomError::None);
    // Draws its own process id, which is all that tells it from the old object under the same URL.
    RedisDirectory fresh("127.0.0.1", port, "t:");
    // The old lease has not been given up, but it carries another id, so this counts as a takeover
    // and clears the old rooms.
    EXPECT_FALSE(fresh.keepAlive(kNodeA));
    // The node has a lease at this point, so the room can be absent only because it was unlisted.
    EXPECT_FALSE(fresh.find("left"));
    EXPECT_EQ(fresh.claimRandom({{"r", 0}}, 2).error, RoomError::NoMatch);
    EXPECT_TRUE(fresh.keepAlive(kNodeA));
}

// What a dead node leaves in Redis goes, a bounded batch per sweep, and only
// the live node's keys remain; the lease itself expires on Redis's clock.
TEST(RedisDirectory, SweepClearsADeadNodesKeysInBoundedBatches) {
    TestRedis* redis = TestRedis::get();
    if (!redis) GTEST_SKIP() << TestRedis::missingReason();
    redis->flush();
    auto port = static_cast<uint16_t>(redis->port());
    RedisDirectory dead("127.0.0.1", port, "t:", RoomLimits::kSeatTokenMs, kShortLeaseMs);
    RedisDirectory live("127.0.0.1", port, "t:", RoomLimits::kSeatTokenMs, kShortLeaseMs);
    dead.keepAlive(kNodeA);
    live.keepAlive(kNodeB);
    // More than the 256 rooms one sweep may unlist, so two sweeps are needed.
    constexpr int kDeadRooms = 300;
    for (int i = 0; i < kDeadRooms; ++i)
        ASSERT_EQ(dead.create(RoomEntry{"d" + std::to_string(i), kNodeA, 3, 1, true, {{"r", 0}}, {"r"}}), RoomError::None);
    ASSERT_EQ(live.create(RoomEntry{"alive", kNodeB, 3, 1, true, {{"r", 0}}, {"r"}}), RoomError::None);
    ASSERT_EQ(live.claimByName("d7").error, RoomError::None);  // a pending seat in a dead room
    ASSERT_EQ(live.claimByName("alive").error, RoomError::None);
    // Lets 900 ms pass against a 600 ms lease while only the live node renews.
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kShortLeaseMs / 4));
        live.keepAlive(kNodeB);
    }
    EXPECT_EQ(redis->query({"KEYS", "t:lease:*"}), std::vector<std::string>{std::string("t:lease:") + kNodeB});
    live.sweep();
    // 300 - 256 leaves 44 dead rooms, and "alive" makes 45.
    EXPECT_EQ(redis->query({"KEYS", "t:room:*"}).size(), kDeadRooms - 256 + 1u) << "256 rooms per sweep";
    live.sweep();
    EXPECT_EQ(redis->query({"KEYS", "t:room:*"}), std::vector<std::string>{"t:room:alive"});
    // The seat pending in d7 went with its room. A sweep picks rooms at random, so this can be
    // checked only after the second one.
    EXPECT_EQ(redis->query({"KEYS", "t:pend:*"}), std::vector<std::string>{"t:pend:alive"});
    EXPECT_EQ(redis->query({"KEYS", "t:rooms:*"}), std::vector<std::string>{std::string("t:rooms:") + kNodeB});
    // A node leaves this set once its room set is empty, which the second sweep brings about.
    EXPECT_EQ(redis->query({"SMEMBERS", "t:nodes"}), std::vector<std::string>{kNodeB});
    // "alive" has 2 of 3 seats taken, so it is still on offer.
    EXPECT_EQ(redis->query({"ZRANGE", "t:avail", "0", "-1"}), std::vector<std::string>{"alive"});
    // What remains is the seat claimed in "alive".
    EXPECT_EQ(redis->query({"ZRANGE", "t:expiry", "0", "-1"}).size(), 1u);
}

TEST(RedisDirectory, UnreachableRedisFailsAsServiceUnavailable) {
    // Construction succeeds without a server; each call below tries to connect again and reports
    // the failure as a value.
    RedisDirectory dir("127.0.0.1", static_cast<uint16_t>(freeLoopbackPort()), "t:");
    EXPECT_FALSE(dir.connected());
    EXPECT_EQ(dir.create(RoomEntry{"a", "n", 2, 1, true, {}, {}}), RoomError::ServiceUnavailable);
    EXPECT_EQ(dir.claimRandom({}, 2).error, RoomError::ServiceUnavailable);
    EXPECT_EQ(dir.claimByName("a").error, RoomError::ServiceUnavailable);
}

}  // namespace
