#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

// The online duel history shares the save store: "History0" (newest) to
// "History9", each date + "_" + opponent name + "_" + result.
constexpr int onlineHistoryLength = 10;

// Shifts every entry one place older (the oldest falls off) and writes the new
// one at "History0", as one store transaction.
void pushOnlineHistory(KeyValueStore& store, std::string_view entry);

// The ten places, newest first; "" where nothing is stored.
std::array<std::string, onlineHistoryLength> readOnlineHistory(const KeyValueStore& store);
