// A loop of saves in a child process killed (SIGKILL) at random points: every
// store left behind opens and holds one whole save, the last committed one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "support/TempDir.h"
#include "engine/store/SqliteStore.h"

namespace {

constexpr int kKeys = 3000;

std::string key(int i) { return "AllyStates" + std::to_string(i) + "Exp"; }

// Never returns: saves round after round until it is killed. Every fifth save
// first deletes everything, as the title's delete does, and writes it all again.
[[noreturn]] void saveForever(const std::string& file) {
    try {
        SqliteStore s(file);
        for (int round = s.getInt("Round") + 1;; ++round) {
            StoreTransaction tx(s);
            if (round % 5 == 0) s.deleteAll();
            s.setInt("Round", round);
            for (int i = 0; i < kKeys; ++i) s.setInt(key(i), round * 7 + i);
            s.setString("PlayerName", "セーブ" + std::to_string(round));
            tx.commit();
        }
    } catch (...) {
        _exit(2);
    }
}

TEST(SqliteStoreKill, AKillAtAnyPointOfASaveLeavesTheOldOrTheNewSaveWhole) {
    TempDir dir{"kill"};
    const std::string file = SqliteStore::fileIn(dir.path).string();
    std::mt19937 rng(20260401);
    int lastRound = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        SCOPED_TRACE("kill " + std::to_string(attempt));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(file);
        usleep(static_cast<useconds_t>(rng() % 25000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop stopped by itself (status " << status << ")";

        SqliteStore s(file);
        const int round = s.getInt("Round");
        EXPECT_GE(round, lastRound) << "a committed save was lost";
        lastRound = round;
        if (round == 0) {
            EXPECT_FALSE(s.hasKey(key(0)));
            continue;
        }
        EXPECT_EQ(s.getString("PlayerName"), "セーブ" + std::to_string(round));
        int torn = 0;
        for (int i = 0; i < kKeys; ++i)
            if (s.getInt(key(i)) != round * 7 + i) ++torn;
        EXPECT_EQ(torn, 0) << "keys from another save than round " << round;
    }
    EXPECT_GT(lastRound, 0) << "no save ever finished: the kills tested nothing";
}

}  // namespace
