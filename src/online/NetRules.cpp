/*
 * Works out the party's rank, the room keyboard, the history list and the texts for time and
 * results from plain values. The functions share no state, and roomKey() alone changes an argument
 * of its caller. What historyEntry() joins with underscores historyColumns() splits again, so the
 * two must keep the same three-part form.
 */
#include "online/NetRules.h"

#include <cmath>

namespace NetRules {

int partyRank(int rank, const std::vector<AllyData>& list, const std::array<int, 4>& party,
              const MonsterStates& species) {
    long long sum = 0;
    for (size_t k = 0; k < party.size() && k < list.size(); ++k) {
        if (party[k] < 0) continue;
        const AllyData& a = list[k];
        if (a.ID <= 0 || static_cast<size_t>(a.ID) >= species.MonsterDataList.size()) continue;
        const MonsterData& m = species.MonsterDataList[static_cast<size_t>(a.ID)];
        const int stats[7] = {a.HP, a.SP, a.Attack, a.Defence, a.Magic, a.MagicDef, a.Speed};
        const int caps[7] = {m.HPMax, m.SPMax, m.AttackMax, m.DefenceMax, m.MagicMax, m.MagicDefMax, m.SpeedMax};
        // Each stat counts in thousandths of its cap, so one monster with all seven at the cap
        // adds 7000. A cap of 0 is taken as 1 to avoid dividing by zero.
        for (int i = 0; i < 7; ++i) sum += static_cast<long long>(stats[i]) * 1000 / (caps[i] == 0 ? 1 : caps[i]);
    }
    // With rank 5 and a single monster at half of every cap, 3500 / 7000 * 5 is 2.5, floored to 2,
    // and 3 is returned. At full caps the 5 is cut to 4, giving 5.
    int a = static_cast<int>(std::floor(static_cast<float>(sum) / 7000.0f * static_cast<float>(rank)));
    if (a >= rank) a = rank - 1;
    if (a < 0) a = 0;
    return a + 1;
}

KeyResult roomKey(std::string& name, int position, int max) {
    if (position >= 0 && position <= 35) {
        // Tested before adding, so with max 20 a name of 20 characters still takes one more and
        // ends at 21.
        if (static_cast<int>(name.size()) > max) return KeyResult::Full;
        name += position < 26 ? static_cast<char>('A' + position) : static_cast<char>('0' + position - 26);
        return KeyResult::Typed;
    }
    if (position == kKeyOK) return name.empty() ? KeyResult::Refused : KeyResult::Accepted;
    if (position == kKeyBack) {
        if (!name.empty()) name.pop_back();
        return KeyResult::Erased;
    }
    if (position == kKeyCancel) {
        name.clear();
        return KeyResult::Cancelled;
    }
    return KeyResult::Refused;
}

HistoryColumns historyColumns(const std::vector<std::string>& entries) {
    HistoryColumns out;
    for (const std::string& e : entries) {
        std::vector<std::string> parts(1);
        for (char c : e) {
            if (c == '_')
                parts.emplace_back();
            else
                parts.back() += c;
        }
        // A name with an underscore of its own yields four parts, so that entry is left out.
        if (parts.size() != 3) continue;
        out.date += parts[0] + "\n";
        out.name += parts[1] + "\n";
        out.result += parts[2] + "\n";
    }
    return out;
}

std::string countdownText(int secondsLeft) {
    return (secondsLeft < 10 ? "残り " : "残り") + std::to_string(secondsLeft) + "秒";
}

std::string dateText(int year, int month, int day, int hour, int minute) {
    auto pad = [](int v, char c) { return (v < 10 ? std::string(1, c) : std::string()) + std::to_string(v); };
    return std::to_string(year) + "/" + pad(month, ' ') + "/" + pad(day, ' ') + " " + pad(hour, '0') + ":" +
           pad(minute, '0');
}

std::string historyEntry(const std::string& date, std::string name, std::string result) {
    // An empty name replaces the result too, whatever was passed in.
    if (name.empty()) {
        name = "(接続切れ)";
        result = "--";
    }
    return date + "_" + name + "_" + result;
}

}  // namespace NetRules
