#pragma once

#include <array>

#include "data/AllyDatas.h"
#include "data/BattleDB.h"

class BattleRandom;
struct EnemyData;
struct MonsterData;

// Capture ("捕集") worked out without a scene: the chance, the new monster made
// from the enemy, and where it goes.

// The capture items and the place choice that keeps the monster in the party.
inline constexpr int kFirstCaptureItem = 26, kLastCaptureItem = 28;
inline constexpr int kKeepInParty = 8;
inline bool isCaptureItem(int item) { return item >= kFirstCaptureItem && item <= kLastCaptureItem; }

// The chance in thousandths that item `item` catches the battler of slot t; 0 for
// the player's own side and for enemies with GetDiff below -99.
int captureChance(const BattleDB& db, int t, int item, const EnemyData* e);

// The owned monster made from enemy e in slot t: its rolled stats less the enemy's
// positive offsets, within the species' maxima, fully healed, with experience
// somewhere inside its level.
AllyData capturedMonster(const BattleDB& db, int t, const EnemyData& e, const MonsterData& m, BattleRandom& rng);

using PartySlots = std::array<int, 4>;  // myDB.party

// The first box entry (index 4 on) that holds no monster, -1 when the box is full.
int freeBoxEntry(const AllyDatas& allies);
bool partyFull(const PartySlots& party);
// A caught monster would have nowhere to go: the capture item is refused before use.
bool captureRefused(const AllyDatas& allies, const PartySlots& party);

// Whether place choice `choice` (kKeepInParty, a party panel 4-7 whose monster goes
// to the box, or an enemy panel 0-3 that sends the new one there) can be taken.
bool sendAllowed(const AllyDatas& allies, const PartySlots& party, int choice);
// Puts m where the choice says; false (nothing changed) when it cannot be taken.
bool placeCaptured(AllyDatas& allies, PartySlots& party, AllyData m, int choice);
