// A misbehaving duel opponent for the online e2e runs: it creates a named room,
// waits for a player, answers the readiness exchange like a real game, and then
// sends a party message no game would send (a species that does not exist and
// too many skills). Bounded: it gives up after --seconds.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/RoomClient.h"
#include "platform/WsRoomTransport.h"
#include "protocol/TypedStream.h"

int main(int argc, char** argv) {
    std::string server = "127.0.0.1:7777", room = "[friend]__EVIL1";
    int seconds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--server")) server = argv[i + 1];
        else if (!std::strcmp(argv[i], "--room")) room = argv[i + 1];
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::stoi(argv[i + 1]);
    }
    RoomClient::Settings settings;
    settings.url = "ws://" + server;
    settings.nick = "EVIL";
    RoomClient client(settings, [] { return std::make_unique<WsRoomTransport>(); });
    bool lost = false;
    int ticks = 0;
    client.callbacks.connectedToMaster = [&] {
        RoomOptions o;
        o.props = {{"r", -1}};
        o.lobbyKeys = {"r"};
        client.createRoom(room, o);
    };
    client.callbacks.disconnected = [&](RoomError) { lost = true; };
    client.callbacks.createRoomFailed = [&](RoomError, const std::string& d) {
        std::fprintf(stderr, "hostile peer: create failed: %s\n", d.c_str());
        lost = true;
    };
    client.callbacks.joinedRoom = [] { std::fprintf(stderr, "hostile peer: room made\n"); };
    client.callbacks.playerEntered = [&](uint32_t) {
        client.setRoomOpen(false);
        client.setSerializationRate(1);
        client.setSendRate(1);
        NetView* view = client.instantiate("NetBattleController");
        if (!view) return;
        view->write = [&](TypedWriter& w) {
            ++ticks;
            if (ticks <= 4) {
                // Readiness like a real game: "I have yours" and "I am ready".
                w.writeInt(4);
                w.writeBool(true);
                w.writeBool(true);
                return;
            }
            w.writeInt(0);
            w.writeBool(true);
            w.writeString("EVIL");
            w.writeBool(true);
            w.writeString("ばけもの");
            for (int v : {9999, 99, 999, 999, 999, 999, 999, 999, 999, 0}) w.writeInt(v);
            w.writeInt(50);
            for (int i = 0; i < 50; ++i) w.writeInt(0);
            std::fprintf(stderr, "hostile peer: bad party sent\n");
        };
    };
    client.connect();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!lost && std::chrono::steady_clock::now() < end) {
        client.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    client.disconnect();
    return 0;
}
