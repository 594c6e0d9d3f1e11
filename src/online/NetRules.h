#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/AllyDatas.h"
#include "data/MonsterStates.h"

// The lobby's and the duel's rules that need no scene.
namespace NetRules {

// Room properties: the matchmaking key and its value for rooms named by players.
inline constexpr const char* kRankKey = "r";
inline constexpr int kNamedRoomRank = -1;
inline constexpr const char* kRandomRoomPrefix = "[Somebody]_";
inline constexpr const char* kNamedRoomPrefix = "[friend]__";
// A name stops taking characters once it holds more than this many.
inline constexpr int kRoomNameLimit = 20;
// The room keyboard: 26 letters, 10 digits, then OK, backspace and cancel.
inline constexpr int kKeyOK = 36, kKeyBack = 37, kKeyCancel = 38;

// 1..rank from how close the party's stats are to their species' caps.
int partyRank(int rank, const std::vector<AllyData>& list, const std::array<int, 4>& party,
              const MonsterStates& species);

enum class KeyResult { Typed, Full, Accepted, Refused, Erased, Cancelled };
// One key of the room keyboard applied to `name`.
KeyResult roomKey(std::string& name, int position, int max = kRoomNameLimit);

// The history window's three columns from the stored entries, newest first:
// only entries with exactly three "_" parts are listed.
struct HistoryColumns {
    std::string date, name, result;
};
HistoryColumns historyColumns(const std::vector<std::string>& entries);

// "残り30秒" ... "残り 0秒".
std::string countdownText(int secondsLeft);

// "2026/ 1/ 5 09:07": month and day padded with a space, hour and minute with a zero.
std::string dateText(int year, int month, int day, int hour, int minute);

// date + "_" + name + "_" + result, with the lost-connection stand-ins when no
// name ever arrived.
std::string historyEntry(const std::string& date, std::string name, std::string result);

}  // namespace NetRules
