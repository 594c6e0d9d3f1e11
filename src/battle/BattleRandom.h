#pragma once

#include <array>

class BattleLog;

// The battle's random source. Offline every draw is the game's generator. In an
// online duel, draws that must agree on both peers read one of two streams of
// 100 numbers that the peers exchange each turn: a player's own monsters read the
// stream made by the opponent, so both peers read the same stream for the same
// monster.
class BattleRandom {
public:
    static constexpr int kStreamLength = 100;
    static constexpr int kStreamScale = 2000000000;

    bool online = false;
    // 1 on the room's master, 0 on the other peer.
    int me = 0;
    std::array<std::array<int, kStreamLength>, 2> random{};
    std::array<int, 2> randIndex{};
    // Where every draw is written down; none in the simulator.
    BattleLog* log = nullptr;

    // From min to max, both included: the local generator.
    int RandomInt(int min, int max) const;
    // The same, read from a shared stream when online (for a draw about a monster
    // of the player's side when ally is set).
    int RandomInt(int min, int max, bool ally);
    int RandomInt(int min, int max, bool ally, bool net);

    // Which stream a draw for `ally` reads.
    int side(bool ally) const { return (ally != (me == 1)) ? 1 : 0; }
    // Both read positions back to the start (a new turn's numbers arrived).
    void rewind() { randIndex = {0, 0}; }
};
