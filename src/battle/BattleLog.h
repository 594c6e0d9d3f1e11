#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A battle told line by line as it is played: every action, HP and SP change,
// state set and random draw, in order. Two plays of one battle (with idle frames
// skipped or not; the two peers of a duel) are the same battle when their logs
// agree. Bounded, so a battle that never ends cannot eat memory.
class BattleLog {
public:
    static constexpr size_t kMaxLines = 50000;

    void clear();
    void add(std::string line);

    const std::vector<std::string>& lines() const { return lines_; }
    // Lines past the bound were dropped.
    bool truncated() const { return truncated_; }

private:
    std::vector<std::string> lines_;
    bool truncated_ = false;
};

// The log of the battle being played, or of the last one; the state dump shows it.
BattleLog& currentBattleLog();
