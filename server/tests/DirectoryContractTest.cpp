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

constexpr int kShortTokenMs = 300;

struct Kind {
    const char* name;
};

class DirectoryContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (std::string(GetParam().name) == "redis") {
            redis_ = TestRedis::get();
            if (!redis_) GTEST_SKIP() << TestRedis::missingReason();
            redis_->flush();
        }
        dir_ = make(RoomLimits::kSeatTokenMs);
    }

    std::unique_ptr<RoomDirectory> make(int tokenMs) {
        if (redis_) return std::make_unique<RedisDirectory>("127.0.0.1", static_cast<uint16_t>(redis_->port()), "t:", tokenMs);
        return std::make_unique<MemoryDirectory>(tokenMs);
    }

    static RoomEntry room(const std::string& name, int r, int max = 2, std::vector<std::string> lobby = {"r"}) {
        return RoomEntry{name, "ws://node-a", max, 1, true, {{"r", r}}, std::move(lobby)};
    }

    TestRedis* redis_ = nullptr;
    std::unique_ptr<RoomDirectory> dir_;
};

TEST_P(DirectoryContract, CreateListsTheRoomAndRefusesATakenName) {
    EXPECT_EQ(dir_->create(room("[friend]__A", -1)), RoomError::None);
    auto e = dir_->find("[friend]__A");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->count, 1);
    EXPECT_EQ(e->maxPlayers, 2);
    EXPECT_EQ(e->node, "ws://node-a");
    EXPECT_EQ(e->props, (RoomProps{{"r", -1}}));
    EXPECT_EQ(dir_->create(room("[friend]__A", 0)), RoomError::NameTaken);
    EXPECT_FALSE(dir_->find("[friend]__B"));
}

// Free (0), ranked (1-5) and named (-1) rooms only ever meet their own kind.
TEST_P(DirectoryContract, RandomJoinMatchesOnlyEqualProperty) {
    std::vector<int> values = {-1, 0, 1, 2, 3, 4, 5};
    for (int v : values) ASSERT_EQ(dir_->create(room("room" + std::to_string(v + 1), v)), RoomError::None);
    for (int v : values) {
        SeatClaim c = dir_->claimRandom({{"r", v}}, 2);
        ASSERT_EQ(c.error, RoomError::None) << "r=" << v;
        EXPECT_EQ(c.room, "room" + std::to_string(v + 1)) << "r=" << v;
        EXPECT_EQ(c.node, "ws://node-a");
        EXPECT_EQ(dir_->claimRandom({{"r", v}}, 2).error, RoomError::NoMatch) << "r=" << v << " is full now";
    }
    EXPECT_EQ(dir_->claimRandom({{"r", 6}}, 2).error, RoomError::NoMatch);
}

TEST_P(DirectoryContract, RandomJoinFiltersOnlyOnLobbyPropertiesAndPlayerLimit) {
    ASSERT_EQ(dir_->create(room("hidden", 0, 2, {})), RoomError::None);
    ASSERT_EQ(dir_->create(room("three", 0, 3)), RoomError::None);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).error, RoomError::NoMatch);
    SeatClaim c = dir_->claimRandom({{"r", 0}}, 3);
    EXPECT_EQ(c.error, RoomError::None);
    EXPECT_EQ(c.room, "three");
}

TEST_P(DirectoryContract, RandomJoinTakesTheOldestRoomFirst) {
    ASSERT_EQ(dir_->create(room("first", 0)), RoomError::None);
    ASSERT_EQ(dir_->create(room("second", 0)), RoomError::None);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).room, "first");
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).room, "second");
    EXPECT_EQ(dir_->claimRandom({}, 0).error, RoomError::NoMatch);
}

TEST_P(DirectoryContract, PendingSeatCountsAsTaken) {
    ASSERT_EQ(dir_->create(room("duel", 0)), RoomError::None);
    SeatClaim c = dir_->claimByName("duel");
    ASSERT_EQ(c.error, RoomError::None);
    EXPECT_NE(c.token, 0u);
    EXPECT_EQ(dir_->find("duel")->count, 2);
    EXPECT_EQ(dir_->claimByName("duel").error, RoomError::RoomFull);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).error, RoomError::NoMatch);
}

TEST_P(DirectoryContract, JoinByNameFailures) {
    ASSERT_EQ(dir_->create(room("closed", 0)), RoomError::None);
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
    EXPECT_EQ(dir_->confirm("b", c.token), RoomError::SeatExpired);
    EXPECT_EQ(dir_->confirm("a", c.token ^ 1), RoomError::SeatExpired);
    EXPECT_EQ(dir_->confirm("a", c.token), RoomError::None);
    EXPECT_EQ(dir_->confirm("a", c.token), RoomError::SeatExpired);
    EXPECT_EQ(dir_->find("a")->count, 2);
}

TEST_P(DirectoryContract, ReleasedSeatIsFreeAgain) {
    ASSERT_EQ(dir_->create(room("duel", 0)), RoomError::None);
    SeatClaim c = dir_->claimRandom({{"r", 0}}, 2);
    dir_->release("duel", c.token);
    dir_->release("duel", c.token);  // twice gives back one seat only
    EXPECT_EQ(dir_->find("duel")->count, 1);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).error, RoomError::None);
}

TEST_P(DirectoryContract, UnconfirmedSeatExpires) {
    dir_ = make(kShortTokenMs);
    ASSERT_EQ(dir_->create(room("duel", 0)), RoomError::None);
    SeatClaim c = dir_->claimRandom({{"r", 0}}, 2);
    ASSERT_EQ(c.error, RoomError::None);
    std::this_thread::sleep_for(std::chrono::milliseconds(kShortTokenMs + 150));
    dir_->sweep();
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
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).room, "duel") << "a freed seat is offered again";
    dir_->leave("duel");
    dir_->leave("duel");
    EXPECT_FALSE(dir_->find("duel"));
    EXPECT_EQ(dir_->create(room("duel", 0)), RoomError::None);
}

TEST_P(DirectoryContract, ClosedRoomIsNotMatchedUntilReopened) {
    ASSERT_EQ(dir_->create(room("duel", 0, 3)), RoomError::None);
    dir_->setOpen("duel", false);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 0).error, RoomError::NoMatch);
    dir_->setOpen("duel", true);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 0).error, RoomError::None);
}

TEST_P(DirectoryContract, RemoveUnlistsWhateverTheCount) {
    ASSERT_EQ(dir_->create(room("duel", 0)), RoomError::None);
    SeatClaim c = dir_->claimByName("duel");
    dir_->remove("duel");
    EXPECT_FALSE(dir_->find("duel"));
    EXPECT_EQ(dir_->confirm("duel", c.token), RoomError::SeatExpired);
    EXPECT_EQ(dir_->claimRandom({{"r", 0}}, 2).error, RoomError::NoMatch);
}

INSTANTIATE_TEST_SUITE_P(Directories, DirectoryContract, ::testing::Values(Kind{"memory"}, Kind{"redis"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Several nodes, each with its own connection, racing for seats: every seat is
// taken once and no room is overfilled.
TEST(RedisDirectory, ConcurrentNodesNeverOverfillARoom) {
    TestRedis* redis = TestRedis::get();
    if (!redis) GTEST_SKIP() << TestRedis::missingReason();
    redis->flush();
    constexpr int kRooms = 20, kNodes = 8, kTries = 10;
    RedisDirectory setup("127.0.0.1", static_cast<uint16_t>(redis->port()), "t:");
    for (int i = 0; i < kRooms; ++i)
        ASSERT_EQ(setup.create(RoomEntry{"room" + std::to_string(i), "n", 2, 1, true, {{"r", 0}}, {"r"}}), RoomError::None);
    std::atomic<int> seats{0};
    std::vector<std::thread> nodes;
    for (int n = 0; n < kNodes; ++n) {
        nodes.emplace_back([&] {
            RedisDirectory dir("127.0.0.1", static_cast<uint16_t>(redis->port()), "t:");
            for (int t = 0; t < kTries; ++t)
                if (dir.claimRandom({{"r", 0}}, 2).error == RoomError::None) seats++;
        });
    }
    for (auto& t : nodes) t.join();
    EXPECT_EQ(seats.load(), kRooms);
    for (int i = 0; i < kRooms; ++i) EXPECT_EQ(setup.find("room" + std::to_string(i))->count, 2);
}

TEST(RedisDirectory, UnreachableRedisFailsAsServiceUnavailable) {
    RedisDirectory dir("127.0.0.1", static_cast<uint16_t>(freeLoopbackPort()), "t:");
    EXPECT_FALSE(dir.connected());
    EXPECT_EQ(dir.create(RoomEntry{"a", "n", 2, 1, true, {}, {}}), RoomError::ServiceUnavailable);
    EXPECT_EQ(dir.claimRandom({}, 2).error, RoomError::ServiceUnavailable);
    EXPECT_EQ(dir.claimByName("a").error, RoomError::ServiceUnavailable);
}

}  // namespace
