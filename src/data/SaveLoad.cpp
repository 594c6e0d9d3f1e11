/*
 * Copies the game state between the shared databases, myDB and SysDB on one side and flat keys in
 * a key-value store on the other. Save and Load walk the same tables for monster fields and story
 * flags, so both sides agree on those keys. Save sends its ints through IntWriter, which compares
 * them with the list kept from the last save. Load with mode 0 fills memory first, then starts two
 * scene loads that OnSceneLoaded carries on: camera, map, then removal of the old scene. The
 * database and store references must be set before Save or Load runs.
 */
#include "data/SaveLoad.h"

#include <array>
#include <cstddef>
#include <utility>

#include "data/MapNumber.h"
#include "data/MyDB.h"
#include "data/SaveKey.h"
#include "data/SaveStoreLimits.h"
#include "data/SysDB.h"
#include "data/WorldSaveLoadScenes.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
constexpr int starterSpecies = 8;
// The species list is indexed by ID, but a position in the monster file is ID - 1, so species 8
// stands at position 7. The two constants have to change together.
constexpr int starterFilePosition = 7;

// Load turns these back with == 1, so a stored value other than 1 reads as false.
int asStored(bool flag) { return flag ? 1 : 0; }

// A part of a save key spelled in the code. Only a string literal (or another
// array of static storage) converts, so its address alone names it.
class KeyName {
public:
    // consteval makes the compiler reject text without static storage, so the view cannot outlive
    // its characters. N counts the closing null: "Skill" arrives as 6 chars and is kept as 5.
    template <size_t N>
    consteval KeyName(const char (&text)[N]) : text_(text, N - 1) {}
    std::string_view text() const { return text_; }
    // For literals, equal addresses mean equal text. The same text at two addresses merely looks
    // different, which costs IntWriter one extra write and no wrong result.
    const char* id() const { return text_.data(); }

private:
    std::string_view text_;
};

// The fourteen scalar stats of an entry, in the order they are saved.
template <class Ally, class Visit>
void forEachStat(Ally& a, Visit&& visit) {
    // Save visits a const entry and loadAlly a mutable one whose ints it assigns, hence the
    // template parameter. The names become part of stored keys such as "AllyStates2HP", so
    // renaming one makes Load miss that stat in existing saves.
    visit("Level", a.Level);
    visit("HP", a.HP);
    visit("NowHP", a.NowHP);
    visit("SP", a.SP);
    visit("NowSP", a.NowSP);
    visit("Attack", a.Attack);
    visit("Defence", a.Defence);
    visit("Magic", a.Magic);
    visit("MagicDef", a.MagicDef);
    visit("Speed", a.Speed);
    visit("Exp", a.Exp);
    visit("NextExp", a.NextExp);
    visit("CharaPt", a.CharaPt);
    visit("Equip", a.Equip);
}

// The four arrays with their count and element key names.
template <class Ally, class Visit>
void forEachArray(Ally& a, Visit&& visit) {
    // For entry 2 the first row yields "AllyStates2SkillCount" for the length and
    // "AllyStates2Skill0", "AllyStates2Skill1" and so on for the elements.
    visit("SkillCount", "Skill", a.Skill);
    visit("SkillUseCount", "SkillUse", a.SkillUse);
    visit("CharaCount", "Character", a.Character);
    visit("GrowCount", "Grow", a.Grow);
}

// The loops over the monster file run to MonsterFile.size(), which a flag list need not reach. An
// index past the end is ignored here and reads as false in flagAt.
void setFlag(std::vector<bool>& flags, size_t i, bool value) {
    if (i < flags.size()) flags[i] = value;
}
bool flagAt(const std::vector<bool>& flags, size_t i) { return i < flags.size() && flags[i]; }

struct FlagArray {
    KeyName key;
    std::vector<int>* values;
};
// The pointers lead into f, so the table must not outlive it. Save, Load and GameReset all loop
// over this table; a flag list added here is saved, loaded and reset at once.
std::array<FlagArray, 3> storyFlags(FlagDatas& f) {
    return {{{"EventFlag", &f.Event}, {"TreasureFlag", &f.Treasure}, {"TutorialFlag", &f.Tutorial}}};
}
}  // namespace

// Writes the save's ints, leaving out each one the store is known to hold: while
// the store shows the revision it had right after the last save, a value equal
// to what that save wrote at the same place under the same key is still there
// (no key comes twice in one save, so nothing in between wrote over it).
class SaveLoad::IntWriter {
public:
    // last is held by reference and rewritten in place during the save, so it describes the store
    // again only after finish and a successful commit.
    IntWriter(KeyValueStore& store, std::vector<SavedInt>& last, bool trusted)
        : store_(store), last_(last), trusted_(trusted) {}

    void set(KeyName a, int value) { put(0, a, 0, nullptr, 0, value); }
    void set(KeyName a, int n, int value) { put(1, a, n, nullptr, 0, value); }
    void set(KeyName a, int n, KeyName b, int value) { put(2, a, n, &b, 0, value); }
    void set(KeyName a, int n, KeyName b, int k, int value) { put(3, a, n, &b, k, value); }
    // Drops what the last save wrote past this one's end.
    void finish() { last_.resize(at_); }

private:
    // form says which key parts count. Unused parts are 0 or null, so without it the key "Jump"
    // and the key "Jump0" would compare as equal.
    void put(uint8_t form, KeyName a, int n, const KeyName* b, int k, int value) {
        const SavedInt now{a.id(), b ? b->id() : nullptr, n, k, value, form};
        if (at_ < last_.size()) {
            // Comparison is by position. If a monster learns a third skill, the ints after it
            // shift by one place, no longer match and are written again; the save stays correct
            // and is only longer.
            SavedInt& was = last_[at_];
            if (trusted_ && was.form == form && was.a == now.a && was.b == now.b && was.n == n && was.k == k &&
                was.value == value) {
                ++at_;
                return;
            }
            // Recorded before the store is called. That is sound because Save has already zeroed
            // lastRevision_, so a save that breaks off here leaves a list the next one will not
            // rely on.
            was = now;
        } else {
            last_.push_back(now);
        }
        ++at_;
        switch (form) {
            case 0:
                store_.setInt(a.text(), value);
                break;
            case 1:
                store_.setInt(key_(a.text(), n), value);
                break;
            case 2:
                store_.setInt(key_(a.text(), n, b->text()), value);
                break;
            default:
                store_.setInt(key_(a.text(), n, b->text(), k), value);
                break;
        }
    }

    KeyValueStore& store_;
    std::vector<SavedInt>& last_;
    bool trusted_;
    size_t at_ = 0;
    SaveKey key_;
};

[[maybe_unused]] const auto registration = ComponentType<SaveLoad>("SaveLoad")
                                              .field("ally", &SaveLoad::ally)
                                              .field("item", &SaveLoad::item)
                                              .field("savedata", &SaveLoad::savedata)
                                              .field("flagdata", &SaveLoad::flagdata)
                                              .field("monDB", &SaveLoad::monDB)
                                              .field("jumpDB", &SaveLoad::jumpDB)
                                              .field("store", &SaveLoad::store);

// The scene access is left behind because worldScenes_ belongs to the source and dies with it;
// awake makes the copy its own. The remembered ints stay behind too, so the first Save of a copy
// writes each int.
SaveLoad::SaveLoad(const SaveLoad& other)
    : Component(other),
      ally(other.ally),
      item(other.item),
      savedata(other.savedata),
      flagdata(other.flagdata),
      monDB(other.monDB),
      jumpDB(other.jumpDB),
      store(other.store) {}

// Fills only what is still null, so references set beforehand win over the world's.
void SaveLoad::awake() {
    if (!store) store = world().services().find<KeyValueStore>();
    if (!scenes) {
        worldScenes_ = std::make_unique<WorldSaveLoadScenes>(world(), lifeToken());
        scenes = worldScenes_.get();
    }
}

// Stores plain pointers without taking ownership: the databases, store and scene access must
// outlive their use here.
void SaveLoad::connect(GameDatabases& db, KeyValueStore& keyValueStore, SaveLoadScenes& sceneAccess) {
    ally = &db.allyDatas;
    item = &db.itemDatas;
    savedata = &db.saveDatas;
    flagdata = &db.flagDatas;
    monDB = &db.monsterStates;
    jumpDB = &db.jumpDatas;
    store = &keyValueStore;
    scenes = &sceneAccess;
}

int SaveLoad::mapNum(std::string_view name) const { return mapNumber(*savedata, name); }

void SaveLoad::Save() {
    KeyValueStore& s = *store;
    const uint64_t revision = s.revision();
    // Skipping needs a nonzero revision equal to the one noted after the last save. If anything
    // has moved the revision since, each int is written.
    IntWriter ints(s, lastInts_, revision != 0 && revision == lastRevision_);
    // Cleared before the first write and set again after the commit. A save that fails in between
    // leaves 0, which makes the next save write everything.
    lastRevision_ = 0;
    StoreTransaction transaction(s);

    s.setString("PlayerName", myDB.playerName);
    s.setString("SceneName", SysDB.sceneName);
    // Without scene access or a Player object the position keys are not touched and keep their
    // earlier values.
    if (auto player = scenes ? scenes->findObject("Player") : std::nullopt) {
        s.setFloat("PlayerPositionX", player->position.x);
        s.setFloat("PlayerPositionY", player->position.y);
        s.setFloat("PlayerPositionZ", player->position.z);
    }
    ints.set("HasuFlag", asStored(SysDB.hasuFlag));
    ints.set("encount", SysDB.encount);
    ints.set("encItem", SysDB.encItem);
    const auto& items = item->ItemDataList;
    for (size_t i = 0; i < items.size(); ++i) ints.set("ItemPossess", static_cast<int>(i), items[i].Possess);
    ints.set("Money", myDB.money);
    for (int k = 0; k < 4; ++k) ints.set("AllyParty", k, myDB.party[static_cast<size_t>(k)]);
    for (const auto& [name, values] : storyFlags(*flagdata))
        for (size_t i = 0; i < values->size(); ++i) ints.set(name, static_cast<int>(i), (*values)[i]);
    const auto& jumps = jumpDB->JumpDataList;
    for (size_t i = 0; i < jumps.size(); ++i) ints.set("Jump", static_cast<int>(i), asStored(jumps[i].movable));

    const auto& allies = ally->AllyDataList;
    // The count covers empty entries as well, because an entry's index is part of its keys and
    // must not shift.
    ints.set("AllyStatesCount", static_cast<int>(allies.size()));
    for (size_t e = 0; e < allies.size(); ++e) {
        const AllyData& a = allies[e];
        const int n = static_cast<int>(e);
        // Written even for an empty entry. Keys are never deleted, so without this the old ID
        // would bring a removed monster back on the next load; its other old keys are harmless,
        // since loadAlly stops at an ID of 0 or less.
        ints.set("AllyStates", n, "ID", a.ID);
        if (a.ID <= 0) continue;
        forEachArray(a, [&](KeyName countKey, KeyName, const std::vector<int>& values) {
            ints.set("AllyStates", n, countKey, static_cast<int>(values.size()));
        });
        forEachStat(a, [&](KeyName stat, int value) { ints.set("AllyStates", n, stat, value); });
        forEachArray(a, [&](KeyName, KeyName element, const std::vector<int>& values) {
            for (size_t k = 0; k < values.size(); ++k)
                ints.set("AllyStates", n, element, static_cast<int>(k), values[k]);
        });
    }

    const MonsterStates& m = *monDB;
    for (size_t i = 0; i < m.MonsterFile.size(); ++i) {
        const int p = static_cast<int>(i);
        ints.set("FileFlag", p, asStored(flagAt(m.FileFlag, i)));
        ints.set("GetFlag", p, asStored(flagAt(m.GetFlag, i)));
        ints.set("RegistFlag", p, asStored(flagAt(m.RegistFlag, i)));
    }
    ints.finish();

    if (const int map = mapNum(SysDB.sceneName); map >= 0 && scenes) {
        for (const auto& objectName : savedata->SaveDataList[static_cast<size_t>(map)].ObjectName) {
            const auto found = scenes->findObject(objectName);
            if (!found) continue;
            // An object "Box" on map "Village1" gets "BoxVillage1PositionX". OnSceneLoaded builds
            // the same prefix from the found object's own name, so both places must change
            // together.
            const std::string prefix = found->name + SysDB.sceneName;
            s.setFloat(prefix + "PositionX", found->position.x);
            s.setFloat(prefix + "PositionY", found->position.y);
            s.setFloat(prefix + "PositionZ", found->position.z);
        }
    }
    transaction.commit();
    // Read after the commit, so that it matches what the next Save sees if the store has not
    // changed in between.
    lastRevision_ = s.revision();
}

// Reads the ID first, because it decides whether the other keys are read at all.
void SaveLoad::loadAlly(AllyData& a, int n, SaveKey& key) {
    KeyValueStore& s = *store;
    a.ID = s.getInt(key("AllyStates", n, "ID"));
    a.Name.clear();
    const auto& species = monDB->MonsterDataList;
    // A species the list does not have (an edited or foreign store) makes the entry empty.
    if (a.ID > 0 && static_cast<size_t>(a.ID) >= species.size()) a.ID = -1;
    // Only ID and Name are settled for an empty entry; the other fields keep whatever they held,
    // so callers must test ID before using them.
    if (a.ID <= 0) return;

    // The name is not stored with the entry but looked up by ID. The range check above has to come
    // first.
    a.Name = species[static_cast<size_t>(a.ID)].Name;
    forEachStat(a, [&](std::string_view stat, int& value) { value = s.getInt(key("AllyStates", n, stat)); });
    // An online duel starts every monster fresh; the stored values stay as they are.
    if (SysDB.netFlag) {
        a.NowHP = a.HP;
        a.NowSP = a.SP;
    }
    forEachArray(a, [&](std::string_view countKey, std::string_view element, std::vector<int>& values) {
        // Bounded before anything is allocated: a stored 300 becomes 256, and -5 becomes 0, which
        // leaves the array empty.
        const int count = storedCount(s.getInt(key("AllyStates", n, countKey)), SaveStoreLimits::maxArrayLength);
        std::vector<int> fresh(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) fresh[static_cast<size_t>(k)] = s.getInt(key("AllyStates", n, element, k));
        values = std::move(fresh);
    });
}

void SaveLoad::loadAllies(SaveKey& key) {
    auto& list = ally->AllyDataList;
    const int count = storedCount(store->getInt("AllyStatesCount"), SaveStoreLimits::maxAllyEntries);
    for (int n = 0; n < count; ++n) {
        // n rises by one, so a single new element is enough. The reference for loadAlly is taken
        // afterwards, since growing the vector can move its elements.
        if (static_cast<size_t>(n) >= list.size()) list.emplace_back();
        loadAlly(list[static_cast<size_t>(n)], n, key);
    }
    // The list never shrinks. With 2 stored entries and 5 in memory, entries 2 to 4 are emptied so
    // that no monster of the previous state remains.
    for (size_t e = static_cast<size_t>(count); e < list.size(); ++e) {
        list[e].ID = -1;
        list[e].Name.clear();
    }
}

void SaveLoad::Load(int mode) {
    const KeyValueStore& s = *store;
    SaveKey key;
    // Reads take no lock: the store answers from memory, and a load must work
    // while another program holds the file.

    myDB.playerName = storedText(s.getString("PlayerName"));
    loadAllies(key);
    // Party slot k only ever holds k or -1; anything else was not written by the game.
    for (int k = 0; k < 4; ++k) myDB.party[static_cast<size_t>(k)] = s.getInt(key("AllyParty", k)) == k ? k : -1;
    // Any mode other than 0 ends here, leaving the map, items, money, flags and scenes as they
    // were.
    if (mode != 0) return;

    SysDB.sceneName = storedText(s.getString("SceneName"));
    pos = Vec3(s.getFloat("PlayerPositionX"), s.getFloat("PlayerPositionY"), s.getFloat("PlayerPositionZ"));
    // Noted before any load starts, because OnSceneLoaded makes the map the active scene before it
    // unloads this one by name.
    if (scenes) title = scenes->activeSceneName();
    SysDB.hasuFlag = s.getInt("HasuFlag") == 1;
    // hasKey tells a save without the rate from one that stored 0. Save writes both values
    // together, so one test covers encItem too; the fallbacks equal the initial values in
    // SysDBState.
    if (s.hasKey("encount")) {
        SysDB.encount = s.getInt("encount");
        SysDB.encItem = s.getInt("encItem");
    } else {
        SysDB.encount = 400;
        SysDB.encItem = 0;
    }
    auto& items = item->ItemDataList;
    for (size_t i = 0; i < items.size(); ++i) items[i].Possess = s.getInt(key("ItemPossess", static_cast<int>(i)));
    myDB.money = s.getInt("Money");
    for (const auto& [name, values] : storyFlags(*flagdata))
        for (size_t i = 0; i < values->size(); ++i) (*values)[i] = s.getInt(key(name.text(), static_cast<int>(i)));
    auto& jumps = jumpDB->JumpDataList;
    for (size_t i = 0; i < jumps.size(); ++i) jumps[i].movable = s.getInt(key("Jump", static_cast<int>(i))) == 1;
    MonsterStates& m = *monDB;
    for (size_t i = 0; i < m.MonsterFile.size(); ++i) {
        const int p = static_cast<int>(i);
        setFlag(m.FileFlag, i, s.getInt(key("FileFlag", p)) == 1);
        setFlag(m.GetFlag, i, s.getInt(key("GetFlag", p)) == 1);
        setFlag(m.RegistFlag, i, s.getInt(key("RegistFlag", p)) == 1);
    }

    if (!scenes) return;
    // Registered before the load is requested, so its completion cannot be missed even if it comes
    // during the call.
    scenes->setSceneLoadedListener([this](std::string_view scene) { OnSceneLoaded(scene); });
    scenes->loadSceneAdditive("Scenes/MainCamera");
}

// Runs twice in a full load. The first call, for the camera scene, places the player and requests
// the map; the second, for the map, restores the objects and drops the old scene.
void SaveLoad::OnSceneLoaded(std::string_view scene) {
    if (scene == "MainCamera") {
        if (scenes->findObject("Player")) scenes->setWorldPosition("Player", pos);
        scenes->loadSceneAdditive("Scenes/" + SysDB.sceneName);
        return;
    }
    // Removed first, so that scenes loaded later in play do not run this restore again.
    scenes->setSceneLoadedListener({});
    scenes->setActiveScene(scene);
    number = mapNum(SysDB.sceneName);
    if (number != -1) {
        for (const auto& objectName : savedata->SaveDataList[static_cast<size_t>(number)].ObjectName) {
            const auto found = scenes->findObject(objectName);
            if (!found) continue;
            const std::string prefix = found->name + SysDB.sceneName;
            // A save from before the object was listed holds no place for it: it stays where the map put it.
            if (!store->hasKey(prefix + "PositionX")) continue;
            scenes->setWorldPosition(objectName,
                                     Vec3(store->getFloat(prefix + "PositionX"), store->getFloat(prefix + "PositionY"),
                                          store->getFloat(prefix + "PositionZ")));
        }
    }
    scenes->unloadSceneAsync(title);
}

// The player's name and SysDB are not touched. The lists keep their length and only their contents
// change.
void SaveLoad::GameReset() {
    for (const auto& flags : storyFlags(*flagdata)) std::fill(flags.values->begin(), flags.values->end(), 0);
    for (auto& it : item->ItemDataList) it.Possess = 0;

    AllyData empty;
    empty.ID = -1;
    // Each slot gets ID -1 instead of being erased, so the next Save overwrites the old IDs in the
    // store.
    for (auto& entry : ally->AllyDataList) entry = empty;

    const auto& species = monDB->MonsterDataList;
    // If the species list is too short, a default MonsterData supplies the growth values, and the
    // index is never used out of range.
    const MonsterData s =
        static_cast<size_t>(starterSpecies) < species.size() ? species[starterSpecies] : MonsterData{};
    AllyData starter;
    starter.ID = starterSpecies;
    starter.Name = "二酸化炭素";
    starter.Level = 1;
    // The starter begins at full health: an HPGrow of 10 gives HP and NowHP 60.
    starter.HP = starter.NowHP = s.HPGrow + 50;
    starter.SP = starter.NowSP = s.SPGrow + 40;
    starter.Attack = s.AttackGrow + 30;
    starter.Defence = s.DefenceGrow + 30;
    starter.Magic = s.MagicGrow + 30;
    starter.MagicDef = s.MagicDefGrow + 30;
    starter.Speed = s.SpeedGrow + 30;
    starter.Exp = 0;
    starter.NextExp = 16;
    starter.Equip = -1;
    starter.CharaPt = 1;
    starter.Skill = {0, 1};
    starter.SkillUse = {1, 1};
    starter.Character = {1, 1, 1};
    // Saved by position as Grow0 to Grow6, so changing this order would change the meaning of
    // existing saves.
    starter.Grow = {s.HPGrow, s.SPGrow, s.AttackGrow, s.DefenceGrow, s.MagicGrow, s.MagicDefGrow, s.SpeedGrow};
    if (!ally->AllyDataList.empty()) ally->AllyDataList[0] = std::move(starter);

    // Slot k may hold only k or -1, the rule Load enforces. Here slot 0 points at entry 0, the
    // starter, and the others are free.
    myDB.party = {0, -1, -1, -1};
    myDB.money = 0;

    MonsterStates& m = *monDB;
    for (auto* flags : {&m.FileFlag, &m.GetFlag, &m.RegistFlag}) std::fill(flags->begin(), flags->end(), false);
    for (auto& jump : jumpDB->JumpDataList) jump.movable = false;
    // Must follow the clearing loop above, which would otherwise wipe the starter's flags.
    setFlag(m.FileFlag, starterFilePosition, true);
    setFlag(m.GetFlag, starterFilePosition, true);
    if (!jumpDB->JumpDataList.empty()) jumpDB->JumpDataList[0].movable = true;
}
