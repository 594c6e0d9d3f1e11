/*
 * Builds the three texts of a save window directly from stored keys, without touching live game
 * state. A store without a player name yields only the no-data notice and leaves the other two
 * texts empty. Otherwise name, money and place fill one text, while the four party positions fill
 * two parallel columns of names and levels.
 */
#include "data/SavePreview.h"

#include "data/MapNumber.h"
#include "data/SaveKey.h"
#include "data/SaveStoreLimits.h"

std::string previewLevel(int level) {
    std::string digits = std::to_string(level);
    // The subtraction runs only below three digits, so it cannot wrap; 1000 stays whole.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
    return "Level." + digits;
}

SavePreview makeSavePreview(const KeyValueStore& store, const SaveDatas& maps, const MonsterStates& species) {
    SavePreview preview;
    if (!store.hasKey("PlayerName")) {
        preview.otherData = "セーブデータ\n\n なし";
        return preview;
    }
    preview.otherData = "セーブデータ\n\n名前：" + storedText(store.getString("PlayerName")) +
                        "\n所持金：" + std::to_string(store.getInt("Money")) + "G\n";
    if (const int map = mapNumber(maps, storedText(store.getString("SceneName"))); map >= 0)
        preview.otherData += "場所：" + maps.SaveDataList[static_cast<size_t>(map)].spotName;

    SaveKey key;
    const auto& list = species.MonsterDataList;
    for (int k = 0; k < 4; ++k) {
        if (store.getInt(key("AllyParty", k)) >= 0) {
            // The preview trusts nothing: an unknown species shows no name.
            const int id = store.getInt(key("AllyStates", k, "ID"));
            if (id > 0 && static_cast<size_t>(id) < list.size()) preview.monsterName += list[static_cast<size_t>(id)].Name;
            preview.monsterLevel += previewLevel(store.getInt(key("AllyStates", k, "Level")));
        }
        // An empty position still ends its line, so line k of both columns belongs to the same
        // party position.
        preview.monsterName += '\n';
        preview.monsterLevel += '\n';
    }
    return preview;
}
