/*
 * Drives a RoomClient from a test and records what it reports. The constructor hooks the client's
 * callbacks to log(), which turns each into a short string in events; tests then look there with
 * saw() and indexOf(), or ask the client directly. pumpUntil() services the clients in the test's
 * own thread, so several players advance together until a condition holds.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/RoomClient.h"

// One player of a room test: a client and the log of its callbacks, in the
// order they fired ("joined", "left:2", "master:2", ...).
struct RoomTestPlayer {
    RoomTestPlayer(const std::string& url, const std::string& nick, RoomClient::TransportFactory factory,
                   RoomClient::Clock clock = {})
        : client(RoomClient::Settings{url, "luminata", "1", nick}, std::move(factory), std::move(clock)) {
        // The callbacks capture this, so a player has to stay at the address it was built at: keep
        // it as a local or behind a unique_ptr, and do not copy or move it.
        auto& cb = client.callbacks;
        cb.connectedToMaster = [this] { log("master-server"); };
        cb.disconnected = [this](RoomError e) { log("disconnected:" + std::to_string(int(e))); };
        cb.joinRandomFailed = [this](RoomError e, const std::string&) { log("random-failed:" + std::to_string(int(e))); };
        cb.joinedRoom = [this] { log("joined"); };
        cb.createRoomFailed = [this](RoomError e, const std::string&) { log("create-failed:" + std::to_string(int(e))); };
        cb.joinRoomFailed = [this](RoomError e, const std::string&) { log("join-failed:" + std::to_string(int(e))); };
        cb.leftRoom = [this] { log("left-room"); };
        cb.playerEntered = [this](uint32_t a) { log("entered:" + std::to_string(a)); };
        cb.playerLeft = [this](uint32_t a) { log("player-left:" + std::to_string(a)); };
        cb.masterChanged = [this](uint32_t a) { log("master:" + std::to_string(a)); };
        cb.objectCreated = [this](NetView& v) {
            // Logged before the optional hook runs, so whatever onObject logs itself comes after
            // its "object:" entry.
            log("object:" + v.templateName);
            if (onObject) onObject(v);
        };
        cb.error = [this](RoomError e, const std::string&) { log("error:" + std::to_string(int(e))); };
    }

    void log(const std::string& e) { events.push_back(e); }
    bool saw(const std::string& e) const {
        for (const auto& x : events)
            if (x == e) return true;
        return false;
    }
    // Index of the first event e, or -1.
    int indexOf(const std::string& e) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == e) return static_cast<int>(i);
        return -1;
    }

    RoomClient client;
    std::vector<std::string> events;
    std::function<void(NetView&)> onObject;
};

// Services the players until done() holds or timeoutMs of wall time passes.
inline bool pumpUntil(const std::vector<RoomTestPlayer*>& players, const std::function<bool()>& done,
                      int timeoutMs = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        for (auto* p : players) p->client.service();
        // Asked once per round, after every player was serviced, so done() may also act, such as
        // sending a join once connected. With a timeout of 0 it is not asked at all.
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
