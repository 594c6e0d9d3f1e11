#include "battle/BattleRandom.h"

#include <cmath>

#include "battle/BattleLog.h"
#include "data/SysDB.h"

namespace {
int logged(BattleLog* log, const char* kind, int min, int max, int v) {
    if (log) log->add(std::string(kind) + " " + std::to_string(min) + ".." + std::to_string(max) + " " + std::to_string(v));
    return v;
}
}  // namespace

int BattleRandom::RandomInt(int min, int max) const { return logged(log, "rand", min, max, SysDB.randomInt(min, max)); }

int BattleRandom::RandomInt(int min, int max, bool ally) { return RandomInt(min, max, ally, true); }

int BattleRandom::RandomInt(int min, int max, bool ally, bool net) {
    if (!online || !net) return logged(log, "rand", min, max, SysDB.randomInt(min, max));
    const int s = side(ally);
    // Positions 0-98 are used in turn; the 100th read starts over at 0.
    randIndex[s] += 1;
    if (randIndex[s] >= kStreamLength) randIndex[s] = 1;
    const int v = random[static_cast<size_t>(s)][static_cast<size_t>(randIndex[s] - 1)];
    const float share = static_cast<float>(v) / static_cast<float>(kStreamScale);
    const double spread = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    const int r = static_cast<int>(std::floor(spread * static_cast<double>(share) + static_cast<double>(min)));
    // Numbers near the top of the range round to a share of exactly 1 in single
    // precision, which would land one past max.
    // The stream is named as the monster's side would name it on either peer.
    return logged(log, ally ? "net ally" : "net enemy", min, max, r > max ? max : r);
}
