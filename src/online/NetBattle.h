#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/AllyDatas.h"
#include "online/NetData.h"

struct BattleDB;
struct EnemyDatas;
struct MonsterStates;
struct SkillDatas;
class TypedReader;
class TypedWriter;

// Writes the local side of the duel into the shared stream and reads the
// peer's side back. What the peer sends is checked for size and shape before
// any of it is used; a message that fails is dropped whole and marks the peer
// as faulty.
class NetBattle {
public:
    // Bounds on what a peer may send.
    static constexpr size_t kMaxSkills = 10, kMaxTraits = 8, kMaxName = 32;
    // The opponent's monsters borrow these enemy records.
    static constexpr int kEnemyRecord = 70;

    AllyDatas* allyDB = nullptr;
    BattleDB* BatDB = nullptr;
    EnemyDatas* eneDB = nullptr;
    NetDataFields* netD = nullptr;
    // Known species and skills: anything else from the peer is refused.
    const MonsterStates* species = nullptr;
    const SkillDatas* skills = nullptr;
    int me = 0, you = 1;
    // Local: the player's name and party slots (myDB's).
    std::string playerName;
    std::array<int, 4> party{-1, -1, -1, -1};
    // Which encounter group holds the opponent's slots.
    int group = 1;

    // One serialisation tick of the owned object.
    void write(TypedWriter& out);
    // One message of the peer's object; false (and netD->peerFault set) when it
    // could not be used.
    bool read(TypedReader& in);

private:
    bool fail(const std::string& why);
};

// The length of s in UTF-8 characters.
size_t utf8Length(const std::string& s);
