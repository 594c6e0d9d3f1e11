/*
 * Keeps a battle's first kMaxLines lines; later ones are dropped and only raise a flag until
 * clear().
 */
#include "battle/BattleLog.h"

void BattleLog::clear() {
    lines_.clear();
    truncated_ = false;
}

void BattleLog::add(std::string line) {
    if (lines_.size() >= kMaxLines) {
        truncated_ = true;
        return;
    }
    lines_.push_back(std::move(line));
}

BattleLog& currentBattleLog() {
    static BattleLog log;
    return log;
}
