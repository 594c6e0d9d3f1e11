#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/AllyDatas.h"
#include "data/CharaDatas.h"
#include "data/ItemDatas.h"
#include "data/JumpDatas.h"
#include "data/MonsterStates.h"
#include "data/SkillDatas.h"
#include "engine/core/Color.h"

// The field menu's rules, free of any scene so tables of cases can call them.

// The four party slots: the ally in each, nullptr where the slot is empty.
using PartySlots = std::array<AllyData*, 4>;
PartySlots partySlots(AllyDatas& allies, const std::array<int, 4>& party);

// Colour of an HP bar at now/max: green above one half, yellow above one fifth,
// red below. The ratio is single precision, the one-fifth test double (so 1/5
// itself lies just above it and is yellow).
Color hpBarColor(int now, int max);

// HP/SP change modes: heal HP of the living, SP of the living, HP regardless (revival).
constexpr int kChangeHP = 0, kChangeSP = 1, kChangeRevive = 2;
// Adds `damage` to the field the mode names when its condition holds, capped at
// the maximum; there is no lower bound.
void changeHPSP(AllyData& a, int mode, int damage);

// The field heal formula: stats of the ally acting and of the one receiving.
int DamageCaluculate(const AllyData& attack, const AllyData& defence, int pRate, int mRate, int dRate);

// Paging of the skill and item lists (ten rows; `last` is the last filled index).
int listPageBack(int start, int last);
int listPageForward(int start, int last);
// Paging of the destinations (five rows) and of the file (eight rows, `pageMax` pages).
int jumpPageBack(int page, int count);
int jumpPageForward(int page, int count);
int filePageStep(int page, int pageMax, int step);

// Trait ranks 0-5.
constexpr int kMaxTraitRank = 5;
const std::string& rankName(int rank);
// Points to strengthen from rank r to r + 1 (0 past the last rank).
int strengthenCost(int rank);

// What the trait window shows for row `row` of an ally.
struct TraitWindow {
    std::string pre;   // the rank now and its description
    std::string next;  // the next rank, "" at the top
    std::string cost;  // the cost line or the refusal
    bool canStrengthen = false;
};
TraitWindow traitWindow(const AllyData& a, const MonsterData& species, const CharaDatas& traits, int row);
// The trait row texts of the states panel ("" past the species' traits).
std::array<std::string, 8> traitRows(const AllyData& a, const MonsterData& species, const CharaDatas& traits);
// Raises the trait of `row` by one rank for its cost; false (nothing changed) when it cannot.
bool strengthenTrait(AllyData& a, const MonsterData& species, int row);

// Sound numbers of the menu.
constexpr int kSoundBack = 3, kSoundConfirm = 4, kSoundPage = 5, kSoundHeal = 6, kSoundRevive = 9;
constexpr int kSoundSaved = 10, kSoundTravel = 11, kSoundEquip = 12, kSoundTrait = 13;

// The outcome of a field skill or item: the sound to play, whether it took
// effect, and a message to show (the encounter items).
struct FieldUse {
    int sound = -1;
    bool applied = false;
    std::string message;
};
// Party slot `caster` uses skill `skill` on slot `target` (empty slots refuse).
FieldUse useFieldSkill(const PartySlots& party, int caster, int target, int skill, const SkillDatas& skills);
// Item `item` on party slot `target`; equipment is `equip`'s, not this.
FieldUse useFieldItem(const PartySlots& party, int target, int item, ItemDatas& items);

// Puts item `item` (-1 for none) on the ally: the old piece goes back to the bag.
constexpr int kAttackItem = 21;
constexpr int kAttackItemBonus = 30;
void equip(AllyData& a, ItemDatas& items, int item);

// Item-table indices of the held items, in table order (at most `limit`).
std::vector<int> heldItems(const ItemDatas& items, size_t limit = 200);
// The unlocked destinations, in table order.
std::vector<JumpData> movableDestinations(const JumpDatas& jumps);

// The monster file's listed entries and completion.
struct FileEntry {
    int species = 0;
    bool got = false;
    bool seen = false;
};
struct FileSummary {
    std::vector<FileEntry> listed;
    int obtained = 0;
    int total = 0;
    std::string rate() const;      // "25%"
    std::string headline() const;  // the "TextFile" line
    int pageMax() const { return listed.empty() ? 1 : (static_cast<int>(listed.size()) - 1) / 8 + 1; }
};
FileSummary fileSummary(const MonsterStates& states);
// The detail and trait texts of one entry.
std::string fileDetail(const MonsterData& m, bool got);
std::string fileTraits(const MonsterData& m, bool got, const CharaDatas& traits);
