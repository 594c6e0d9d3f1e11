#pragma once

#include <array>
#include <optional>
#include <string>

#include "data/AllyDatas.h"
#include "engine/object/Component.h"

class RoomService;

// Both sides' inputs of an online duel and the handshake flags of each
// exchange. Side 1 is the room's master, side 0 the other player.
struct NetDataFields {
    static constexpr int kExchanges = 5;
    static constexpr int kRandoms = 100;
    // Exchange numbers (`mode`).
    static constexpr int kParty = 0, kNone = 1, kCommandFlag = 2, kCommands = 3, kReady = 4;

    std::array<std::optional<AllyData>, 4> monster;
    std::array<std::string, 2> playerName;
    std::array<bool, 2> ready{};
    std::array<bool, 2> escape{};
    std::array<std::array<std::array<int, 2>, 4>, 2> command{};
    std::array<bool, 2> commandFlag{};
    std::array<std::array<int, kRandoms>, 2> rand{};
    int mode = kReady;
    std::array<bool, kExchanges> noNeedSend{}, sendNoNeed{}, getEnemy{};
    // Set when the peer sent something that cannot be used: the duel ends as a
    // lost connection.
    std::string peerFault;

    const AllyData* MonsterGet(int k) const;
    // Whether exchange m has completed on this side.
    bool complete(int m) const;
    // The flags of exchanges 1-3 back to false after a turn.
    void clearTurnFlags();
};

// The lobby's "NetData" object carries the exchange record, so it outlives the
// battle scene.
class NetData : public Component, public NetDataFields {
public:
    // The lobby's service, for the battle's watch over the opponent.
    RoomService* service = nullptr;

    void DataReset() { static_cast<NetDataFields&>(*this) = NetDataFields{}; }
};
