/*
 * Keeps the duel history as numbered keys in the save store, moved one place on at each push.
 */
#include "data/OnlineHistory.h"

#include "data/SaveKey.h"
#include "data/SaveStoreLimits.h"

void pushOnlineHistory(KeyValueStore& store, std::string_view entry) {
    SaveKey key;
    StoreTransaction transaction(store);
    // Runs from the old end down, so each entry is copied before its place is overwritten: 8 to 9
    // first, 0 to 1 last.
    for (int i = onlineHistoryLength - 2; i >= 0; --i) {
        if (!store.hasKey(key("History", i))) continue;
        const std::string older = store.getString(key("History", i));
        store.setString(key("History", i + 1), older);
    }
    store.setString("History0", entry);
    transaction.commit();
}

std::array<std::string, onlineHistoryLength> readOnlineHistory(const KeyValueStore& store) {
    SaveKey key;
    std::array<std::string, onlineHistoryLength> entries;
    for (int i = 0; i < onlineHistoryLength; ++i) entries[static_cast<size_t>(i)] = storedText(store.getString(key("History", i)));
    return entries;
}
