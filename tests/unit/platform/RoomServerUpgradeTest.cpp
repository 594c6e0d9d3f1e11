// The way into the real server: the WebSocket upgrade, taken on door threads
// apart from the room logic, with bare sockets for the clients that go wrong.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "RoomServerProcess.h"
#include "RoomTestPlayer.h"
#include "platform/WsRoomTransport.h"

namespace {

RoomClient::TransportFactory ws() {
    return [] { return std::make_unique<WsRoomTransport>(); };
}

int64_t msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count();
}

// A bare TCP connection to the server ("ws://127.0.0.1:PORT").
class RawSocket {
public:
    explicit RawSocket(const std::string& url) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1))));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawSocket() {
        if (fd_ >= 0) close(fd_);
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool connected() const { return connected_; }
    bool send(const std::string& bytes) const {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Whether the server closes it within timeoutMs (whatever it says first is
    // read and dropped).
    bool closedWithin(int timeoutMs) const {
        auto start = std::chrono::steady_clock::now();
        while (msSince(start) < timeoutMs) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[512];
            if (recv(fd_, buf, sizeof buf, 0) <= 0) return true;
        }
        return false;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

const std::string kUpgrade =
    "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";

}  // namespace

// One door, held by clients that never finish their upgrade: the others still
// get in at once, and the stalled ones are dropped within the timeout.
TEST(RoomUpgrade, StalledUpgradesHoldUpOnlyThemselves) {
    RoomServerProcess server({"--doors", "1", "--timeout-ms", "1500"});
    ASSERT_TRUE(server.up());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"silent", ""},
        {"half a request", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"},
        {"a chunked body that never ends", kUpgrade + "Transfer-Encoding: chunked\r\n\r\n5\r\n"},
    };
    std::vector<std::unique_ptr<RawSocket>> stalled;
    for (const auto& c : cases) {
        stalled.push_back(std::make_unique<RawSocket>(server.url));
        ASSERT_TRUE(stalled.back()->connected()) << c.what;
        if (!c.bytes.empty()) {
            ASSERT_TRUE(stalled.back()->send(c.bytes)) << c.what;
        }
    }
    auto start = std::chrono::steady_clock::now();
    RoomTestPlayer a(server.url, "A", ws());
    a.client.connect();
    ASSERT_TRUE(pumpUntil({&a}, [&] { return a.client.isConnected(); }, 5000));
    EXPECT_LT(msSince(start), 1000) << "let in while the door's other upgrades stall";
    for (size_t i = 0; i < stalled.size(); ++i)
        EXPECT_TRUE(stalled[i]->closedWithin(3000)) << cases[i].what << ": dropped at the timeout";
    EXPECT_TRUE(a.client.isConnected());
}

// A client may say nothing past its request before the server answers it.
TEST(RoomUpgrade, BytesBeforeTheAnswerOrABodyAreRefused) {
    RoomServerProcess server({"--timeout-ms", "5000"});
    ASSERT_TRUE(server.up());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a frame sent ahead", kUpgrade + "\r\n" + std::string("\x82\x80\x01\x02\x03\x04", 6)},
        {"a body", kUpgrade + "Content-Length: 3\r\n\r\nabc"},
        {"not an upgrade", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"},
        {"a request line over the limit", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n"},
    };
    for (const auto& c : cases) {
        RawSocket s(server.url);
        ASSERT_TRUE(s.connected()) << c.what;
        ASSERT_TRUE(s.send(c.bytes)) << c.what;
        EXPECT_TRUE(s.closedWithin(1000)) << c.what << ": closed at once, not at the timeout";
    }
}

// Many joiners at once through several doors: each room still takes exactly
// its player limit, since seats are claimed in the room logic alone.
TEST(RoomUpgrade, ACrowdThroughSeveralDoorsFillsEveryRoomExactly) {
    RoomServerProcess server({"--doors", "3"});
    ASSERT_TRUE(server.up());
    constexpr int kPlayers = 48;
    std::vector<std::unique_ptr<RoomTestPlayer>> players;
    std::vector<RoomTestPlayer*> all;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(std::make_unique<RoomTestPlayer>(server.url, "P" + std::to_string(i), ws()));
        all.push_back(players.back().get());
    }
    for (auto* p : all) p->client.connect();
    std::vector<bool> asked(kPlayers, false);
    auto everyoneSeated = [&] {
        bool done = true;
        for (int i = 0; i < kPlayers; ++i) {
            auto& c = all[i]->client;
            if (c.isConnected() && !asked[i]) {
                asked[i] = true;
                c.joinOrCreateRoom("[Somebody]_crowd_" + std::to_string(i), RoomOptions{2, {{"r", 0}}, {"r"}, true});
            }
            done = done && c.inRoom() && c.playerCount() == 2;
        }
        return done;
    };
    ASSERT_TRUE(pumpUntil(all, everyoneSeated, 15000));
    std::map<std::string, int> seated;
    for (auto* p : all) seated[p->client.roomName()]++;
    EXPECT_EQ(seated.size(), static_cast<size_t>(kPlayers / 2));
    for (const auto& [room, count] : seated) EXPECT_EQ(count, 2) << room;
}

// SIGTERM while an upgrade is still waiting for its request: a clean exit.
TEST(RoomUpgrade, ShutdownDuringAnUpgradeExitsCleanly) {
    RoomServerProcess server;
    ASSERT_TRUE(server.up());
    RawSocket silent(server.url), half(server.url);
    ASSERT_TRUE(silent.connected() && half.connected());
    ASSERT_TRUE(half.send("GET / HTTP/1.1\r\n"));
    RoomTestPlayer a(server.url, "A", ws());
    a.client.connect();
    ASSERT_TRUE(pumpUntil({&a}, [&] { return a.client.isConnected(); }, 5000));
    auto start = std::chrono::steady_clock::now();
    kill(server.process->pid(), SIGTERM);
    ASSERT_TRUE(pumpUntil({&a}, [&] { return !a.client.isConnected(); }, 5000));
    EXPECT_EQ(server.stop(), 0);
    EXPECT_LT(msSince(start), 3000) << "not held by the upgrades under way";
    EXPECT_TRUE(silent.closedWithin(500));
    EXPECT_TRUE(half.closedWithin(500));
}

// Out of descriptors for a moment (a crowd over the open-files limit): the
// server takes new clients again as soon as some are free, rather than never.
TEST(RoomUpgrade, AcceptingResumesAfterRunningOutOfDescriptors) {
    const std::string bin = RoomServerProcess::binary();
    ChildProcess server("/bin/sh", {"-c", "ulimit -n 48 && exec \"$0\" --port 0", bin});
    std::string line = server.readLine(5000);
    auto as = line.rfind(" as ");
    ASSERT_NE(as, std::string::npos) << line;
    const std::string url = line.substr(as + 4);
    {
        std::vector<std::unique_ptr<RawSocket>> crowd;
        for (int i = 0; i < 64; ++i) crowd.push_back(std::make_unique<RawSocket>(url));
        // Past the limit the rest wait in the backlog; let the server run into it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    RoomTestPlayer a(url, "A", ws());
    a.client.connect();
    EXPECT_TRUE(pumpUntil({&a}, [&] { return a.client.isConnected(); }, 5000));
    EXPECT_EQ(server.stop(), 0);
}
