/*
 * Exchanges the two sides of a duel as typed values: write() sends the current mode and that
 * mode's data, and read() parses the peer's message in the same order. read() collects values in
 * locals through Reading and copies them to the net data, encounter group and enemy records after
 * the checks pass. Flags kept per mode end repeated payloads: a received message sets getEnemy,
 * the next write sends that as an acknowledgement, and the peer stores it in noNeedSend. Both
 * methods dereference netD, so it must be set first.
 */
#include "online/NetBattle.h"

#include <optional>

#include "data/BattleDB.h"
#include "data/EnemyDatas.h"
#include "data/MonsterStates.h"
#include "data/SkillDatas.h"
#include "protocol/TypedStream.h"

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three bytes E3 81 82
// count as one character.
size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {

void writeList(TypedWriter& out, const std::vector<int>& v) {
    // The count goes first because Reading::list needs it before the values.
    out.writeInt(static_cast<int32_t>(v.size()));
    for (int x : v) out.writeInt(x);
}

// A peer's message read into locals first: nothing applies until all of it was read and checked.
struct Reading {
    TypedReader& in;
    const MonsterStates* species;
    const SkillDatas* skills;
    std::string why;

    // Keeps the first reason and returns false, so a check can report and leave in one expression.
    bool fail(std::string w) {
        if (why.empty()) why = std::move(w);
        return false;
    }
    bool i(int& v) {
        int32_t x = 0;
        if (!in.readInt(x)) return fail("expected an int: " + in.error());
        v = x;
        return true;
    }
    bool b(bool& v) { return in.readBool(v) || fail("expected a bool: " + in.error()); }
    bool s(std::string& v, size_t max) {
        if (!in.readString(v)) return fail("expected a string: " + in.error());
        // The limit is in characters, not bytes: 32 kana of three bytes each pass.
        return utf8Length(v) <= max || fail("name longer than " + std::to_string(max));
    }
    bool knownSkill(int id) const {
        return skills && id >= 0 && static_cast<size_t>(id) < skills->SkillDataList.size();
    }
    bool list(std::vector<int>& v, size_t max, bool ofSkills) {
        int n = 0;
        if (!i(n)) return false;
        // Tested before the assign, so a negative or huge count does not size the vector.
        if (n < 0 || static_cast<size_t>(n) > max) return fail("list of " + std::to_string(n));
        v.assign(static_cast<size_t>(n), 0);
        for (int& x : v) {
            if (!i(x)) return false;
            if (ofSkills && !knownSkill(x)) return fail("unknown skill " + std::to_string(x));
        }
        return true;
    }
    bool randoms(std::array<int, NetData::kRandoms>& r) {
        for (int& x : r) {
            if (!i(x)) return false;
            if (x < 1 || x > 2000000000) return fail("random number out of range");
        }
        return true;
    }
    bool ally(AllyData& a) {
        if (!s(a.Name, NetBattle::kMaxName)) return false;
        // This is the order on the wire and must match the list in NetBattle::write. They are all
        // ints, so a swapped pair would still parse.
        int* ints[] = {&a.ID, &a.Level, &a.HP, &a.SP, &a.Attack, &a.Defence, &a.Magic, &a.MagicDef, &a.Speed, &a.Equip};
        for (int* p : ints)
            if (!i(*p)) return false;
        if (!species || a.ID <= 0 || static_cast<size_t>(a.ID) >= species->MonsterDataList.size())
            return fail("unknown species " + std::to_string(a.ID));
        if (a.HP < 0 || a.SP < 0) return fail("negative HP or SP");
        // Current HP and SP are not sent; the monster enters with full values.
        a.NowHP = a.HP;
        a.NowSP = a.SP;
        return list(a.Skill, NetBattle::kMaxSkills, true) && list(a.SkillUse, NetBattle::kMaxSkills, false) &&
               list(a.Character, NetBattle::kMaxTraits, false);
    }
};

}  // namespace

bool NetBattle::fail(const std::string& why) {
    // The first fault stays; later ones do not overwrite it.
    if (netD && netD->peerFault.empty()) netD->peerFault = why;
    return false;
}

void NetBattle::write(TypedWriter& out) {
    NetDataFields& d = *netD;
    const int m = d.mode;
    // The mode goes out on each call, even when nothing follows it.
    out.writeInt(m);
    if (m != NetData::kParty && m != NetData::kCommandFlag && m != NetData::kCommands && m != NetData::kReady) return;
    const auto mi = static_cast<size_t>(m);
    // Once the peer has our data and our acknowledgement has gone out, the mode alone is enough.
    // The test comes before the flag is set, so the acknowledgement is written at least once.
    if (d.noNeedSend[mi] && d.sendNoNeed[mi]) return;
    if (d.getEnemy[mi]) d.sendNoNeed[mi] = true;
    out.writeBool(d.getEnemy[mi]);
    const auto self = static_cast<size_t>(me);
    switch (m) {
        case NetData::kParty:
            out.writeString(playerName);
            for (size_t k = 0; k < 4; ++k) {
                // The slot's value only tells whether it is occupied; the record is taken by slot
                // index k. An absent monster costs a single bool.
                const bool present = party[k] >= 0 && allyDB && k < allyDB->AllyDataList.size();
                out.writeBool(present);
                if (!present) continue;
                const AllyData& a = allyDB->AllyDataList[k];
                out.writeString(a.Name);
                for (int v : {a.ID, a.Level, a.HP, a.SP, a.Attack, a.Defence, a.Magic, a.MagicDef, a.Speed, a.Equip})
                    out.writeInt(v);
                writeList(out, a.Skill);
                writeList(out, a.SkillUse);
                writeList(out, a.Character);
            }
            for (int v : d.rand[self]) out.writeInt(v);
            break;
        case NetData::kCommandFlag: out.writeBool(d.commandFlag[self]); break;
        case NetData::kCommands:
            out.writeBool(d.escape[self]);
            // Giving up ends the payload here, and read() stops at the same point.
            if (d.escape[self]) break;
            for (const auto& c : d.command[self]) {
                out.writeInt(c[0]);
                out.writeInt(c[1]);
            }
            for (int v : d.rand[self]) out.writeInt(v);
            break;
        case NetData::kReady: out.writeBool(d.ready[self]); break;
        default: break;
    }
}

bool NetBattle::read(TypedReader& in) {
    NetDataFields& d = *netD;
    Reading r{in, species, skills, {}};
    int m = 0;
    if (!r.i(m)) return fail(r.why);
    // A mode without payload is a valid message and changes nothing.
    if (!in.hasMore()) return true;
    if (m != NetData::kParty && m != NetData::kCommandFlag && m != NetData::kCommands && m != NetData::kReady)
        return fail("payload after exchange " + std::to_string(m));
    bool ack = false;
    if (!r.b(ack)) return fail(r.why);

    const auto peer = static_cast<size_t>(you);
    std::string name;
    std::array<std::optional<AllyData>, 4> party;
    std::array<int, NetData::kRandoms> numbers{};
    bool flag = false, gaveUp = false;
    std::array<std::array<int, 2>, 4> commands{};
    bool ok = true;
    switch (m) {
        case NetData::kParty:
            ok = r.s(name, kMaxName);
            for (size_t k = 0; ok && k < 4; ++k) {
                bool present = false;
                ok = r.b(present);
                if (ok && present) {
                    party[k].emplace();
                    ok = r.ally(*party[k]);
                }
            }
            ok = ok && r.randoms(numbers);
            break;
        case NetData::kCommandFlag: ok = r.b(flag); break;
        case NetData::kCommands:
            ok = r.b(gaveUp);
            if (!ok || gaveUp) break;
            for (auto& c : commands) {
                ok = ok && r.i(c[0]) && r.i(c[1]);
                if (!ok) break;
                // Targets run from -2 to 7. The second number may be -2, -1 or an index into the
                // skill table.
                if (c[0] < -2 || c[0] > 7) ok = r.fail("target " + std::to_string(c[0]));
                else if (c[1] < -2 || (c[1] >= 0 && !r.knownSkill(c[1]))) ok = r.fail("unknown skill " + std::to_string(c[1]));
            }
            ok = ok && r.randoms(numbers);
            break;
        case NetData::kReady: ok = r.b(flag); break;
        default: break;
    }
    // Leftover values mean the two sides disagree about the layout, so the message is refused even
    // though each value parsed.
    if (ok && in.hasMore()) ok = r.fail("more values than exchange " + std::to_string(m) + " carries");
    if (!ok || !in.ok()) return fail(r.why.empty() ? in.error() : r.why);

    const auto mi = static_cast<size_t>(m);
    // From here on the message is applied. The flag follows the peer's latest message, and
    // getEnemy makes our next write acknowledge this one.
    d.noNeedSend[mi] = ack;
    d.getEnemy[mi] = true;
    switch (m) {
        case NetData::kParty:
            d.playerName[peer] = name;
            for (size_t k = 0; k < 4; ++k) {
                d.monster[k] = party[k];
                // Slot 2 uses record 72, for example. The group points at these records, with -1
                // marking an empty slot.
                const int record = kEnemyRecord + static_cast<int>(k);
                if (BatDB && group >= 0 && static_cast<size_t>(group) < BattleDB::groups)
                    BatDB->Group[static_cast<size_t>(group)][k] = party[k] ? record : -1;
                if (party[k] && eneDB && static_cast<size_t>(record) < eneDB->EnemyDataList.size())
                    eneDB->EnemyDataList[static_cast<size_t>(record)].Name = party[k]->Name;
            }
            d.rand[peer] = numbers;
            break;
        case NetData::kCommandFlag: d.commandFlag[peer] = flag; break;
        case NetData::kCommands:
            d.escape[peer] = gaveUp;
            // After giving up no commands or numbers were sent, so the stored ones are left alone.
            if (gaveUp) break;
            d.command[peer] = commands;
            d.rand[peer] = numbers;
            break;
        case NetData::kReady: d.ready[peer] = flag; break;
        default: break;
    }
    return true;
}
