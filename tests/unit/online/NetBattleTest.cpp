/*
 * Drives NetBattle's writer and reader against each other in memory, without a connection. Each
 * peer serialises its side for the current mode, the other parses those bytes, and both repeat
 * until the exchange is complete. The shared tables in the fixture set which species and skill
 * numbers a reader accepts. Later tests write messages by hand, to pin the wire layout, the
 * refusals and the largest accepted values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "data/BattleDB.h"
#include "data/EnemyDatas.h"
#include "data/MonsterStates.h"
#include "data/SkillDatas.h"
#include "online/NetBattle.h"
#include "protocol/TypedStream.h"

namespace {

// Two peers with their own records, joined by hand: what one writes the other reads.
struct Peer {
    // net works through raw pointers to these members, so a Peer has to stay where it was built; a
    // copy's net would still point into the first object.
    AllyDatas allies;
    BattleDB db;
    EnemyDatas enemies;
    NetDataFields data;
    NetBattle net;

    Peer(int me, const MonsterStates& species, const SkillDatas& skills) {
        // Received monsters land in records 70-73, so the list must reach past those. The numbered
        // names let a test see whether a record was overwritten.
        enemies.EnemyDataList.resize(80);
        for (size_t i = 0; i < enemies.EnemyDataList.size(); ++i) enemies.EnemyDataList[i].Name = "e" + std::to_string(i);
        net.allyDB = &allies;
        net.BatDB = &db;
        net.eneDB = &enemies;
        net.netD = &data;
        net.species = &species;
        net.skills = &skills;
        // Both index the two-element arrays in data: a peer fills its own entry at me and finds
        // the opponent's at you. The two peers of a test therefore need opposite values, 0 and 1.
        net.me = me;
        net.you = 1 - me;
    }
    std::vector<uint8_t> tick() {
        TypedWriter w;
        net.write(w);
        return w.take();
    }
    bool receive(const std::vector<uint8_t>& bytes) {
        TypedReader r(bytes);
        return net.read(r);
    }
};

AllyData monster(const std::string& name, int id) {
    AllyData a;
    a.Name = name;
    a.ID = id;
    a.Level = 7;
    a.HP = 80;
    // Differs from HP on purpose, so the party test can tell that the opponent's copy starts from
    // 80 and not from 3.
    a.NowHP = 3;
    a.SP = 20;
    a.Attack = 11;
    a.Skill = {0, 1, 2};
    a.SkillUse = {1, 1, 0};
    a.Character = {5, 2};
    return a;
}

class NetBattleTest : public ::testing::Test {
protected:
    MonsterStates species;
    SkillDatas skills;
    void SetUp() override {
        // Species 1-5 become valid (0 is refused) and skills 0-11. The refusal cases use 6 and 12,
        // the first numbers past the end, and the bounds test uses 5 and 11.
        species.MonsterDataList.resize(6);
        skills.SkillDataList.resize(12);
    }
    // Ticks both peers until exchange m completes on both (bounded).
    int run(Peer& a, Peer& b, int m) {
        // Returns the tick on which both sides were complete, or -1 after ten, so callers test for
        // a result above 0.
        a.data.mode = b.data.mode = m;
        for (int t = 1; t <= 10; ++t) {
            // Both messages are taken before either is read, so neither can reflect what the other
            // peer sends in the same tick.
            const auto fromA = a.tick(), fromB = b.tick();
            EXPECT_TRUE(b.receive(fromA));
            EXPECT_TRUE(a.receive(fromB));
            if (a.data.complete(m) && b.data.complete(m)) return t;
        }
        return -1;
    }
};

TEST_F(NetBattleTest, PartyTravelsWithNamesAndNumbersAndEmptySlot) {
    Peer master(1, species, skills), other(0, species, skills);
    master.net.playerName = "マスター";
    // The party holds indexes into this list, with -1 for an empty slot. The blank third entry is
    // not referred to, so slot 2 must arrive empty.
    master.allies.AllyDataList = {monster("水", 2), monster("氷", 3), AllyData{}, monster("塩", 5)};
    master.net.party = {0, 1, -1, 3};
    master.data.rand[1].fill(7);
    other.net.playerName = "ほか";
    other.allies.AllyDataList = {monster("酸素", 4)};
    other.net.party = {0, -1, -1, -1};
    other.data.rand[0].fill(9);
    EXPECT_GT(run(master, other, NetData::kParty), 0);

    EXPECT_EQ(other.data.playerName[1], "マスター");
    EXPECT_EQ(master.data.playerName[0], "ほか");
    ASSERT_NE(other.data.MonsterGet(0), nullptr);
    EXPECT_EQ(other.data.MonsterGet(0)->Name, "水");
    EXPECT_EQ(other.data.MonsterGet(0)->Skill, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(other.data.MonsterGet(0)->Character, (std::vector<int>{5, 2}));
    EXPECT_EQ(other.data.MonsterGet(0)->NowHP, 80) << "the opponent fights at full strength";
    EXPECT_EQ(other.data.MonsterGet(2), nullptr);
    // Group[1] lists the enemy records in use, 70 plus the slot, and keeps the gap at slot 2
    // instead of closing it up.
    EXPECT_EQ(other.db.Group[1], (std::array<int, 4>{70, 71, -1, 73}));
    EXPECT_EQ(other.enemies.EnemyDataList[72].Name, "e72") << "an empty slot leaves its record alone";
    EXPECT_EQ(other.enemies.EnemyDataList[73].Name, "塩");
    EXPECT_EQ(other.data.rand[1][99], 7);
    EXPECT_EQ(master.data.rand[0][0], 9);
    EXPECT_EQ(master.db.Group[1], (std::array<int, 4>{70, -1, -1, -1}));
}

TEST_F(NetBattleTest, CompletedExchangeSendsOnlyTheMode) {
    Peer a(1, species, skills), b(0, species, skills);
    // Each peer sets just its own flag; the other's can only become true through the exchange.
    a.data.ready[1] = b.data.ready[0] = true;
    EXPECT_GT(run(a, b, NetData::kReady), 0);
    EXPECT_TRUE(a.data.ready[0]);
    EXPECT_TRUE(b.data.ready[1]);
    TypedWriter only;
    only.writeInt(NetData::kReady);
    EXPECT_EQ(a.tick(), only.bytes());
    EXPECT_EQ(b.tick(), only.bytes());
    EXPECT_TRUE(a.receive(only.bytes())) << "a bare mode changes nothing";
}

TEST_F(NetBattleTest, SurrenderMessageIsModeAckTrue) {
    Peer a(0, species, skills);
    a.data.mode = NetData::kCommands;
    a.data.escape[0] = true;
    // A command is waiting, yet the expected bytes stop after the surrender flag: giving up
    // replaces the commands and random numbers. The acknowledgement is false because nothing has
    // been received.
    a.data.command[0][0] = {5, 1};
    TypedWriter expected;
    expected.writeInt(3);
    expected.writeBool(false);
    expected.writeBool(true);
    EXPECT_EQ(a.tick(), expected.bytes());
}

TEST_F(NetBattleTest, CommandsAndFreshNumbersArrive) {
    Peer a(1, species, skills), b(0, species, skills);
    // Targets are stored exactly as sent: the exchange does not mirror them, so {4, 0} is still
    // {4, 0} at the receiver.
    a.data.command[1] = {{{4, 0}, {5, 11}, {-1, -1}, {0, 3}}};
    a.data.rand[1].fill(1234);
    b.data.command[0] = {{{6, 2}, {-1, -1}, {-1, -1}, {-1, -1}}};
    b.data.rand[0].fill(2000000000);
    EXPECT_GT(run(a, b, NetData::kCommands), 0);
    EXPECT_EQ(b.data.command[1], a.data.command[1]);
    EXPECT_EQ(a.data.command[0], b.data.command[0]);
    EXPECT_EQ(b.data.rand[1][50], 1234);
    EXPECT_FALSE(a.data.escape[0]);
}

// Builds a party message, letting a case spoil one part.
struct Spoil {
    const char* what;
    // Writes the whole message, mode included, so a case can also spoil the first value.
    std::function<void(TypedWriter&)> write;
};

// Writes one monster in wire order. Each default is valid for the fixture's tables, so a case
// overrides just the argument it wants to spoil.
void goodAlly(TypedWriter& w, const std::string& name = "水", int id = 2, int skills = 3, int traits = 2,
              int skillId = 1) {
    w.writeString(name);
    for (int v : {id, 5, 50, 10, 8, 8, 8, 8, 8, 0}) w.writeInt(v);
    w.writeInt(skills);
    // A lying length is followed by a few values only: the reader must refuse it by the length.
    for (int i = 0; i < std::min(skills, 12); ++i) w.writeInt(skillId);
    w.writeInt(0);
    w.writeInt(traits);
    for (int i = 0; i < traits; ++i) w.writeInt(1);
}
// A full message carries 100 of these; 99 is a short read. Zero is out of range, while 2000000000
// is accepted.
void numbers(TypedWriter& w, int n = 100, int v = 5) {
    for (int i = 0; i < n; ++i) w.writeInt(v);
}
// Mode 0, the acknowledgement and the player name; four slots and the random numbers must follow.
void partyHead(TypedWriter& w, const std::string& name = "P") {
    w.writeInt(0);
    w.writeBool(false);
    w.writeString(name);
}
// An empty slot is a single false with no monster data after it.
void restEmpty(TypedWriter& w, int slots) {
    for (int i = 0; i < slots; ++i) w.writeBool(false);
}

TEST_F(NetBattleTest, HostileMessagesAreRefusedWhole) {
    // Where possible the rest of the message is well formed, so that the named fault is what
    // causes the refusal. Eleven skills, for instance, are really written out, followed by the
    // other slots and all the numbers.
    const Spoil cases[] = {
        {"eleven skills", [](TypedWriter& w) { partyHead(w); w.writeBool(true); goodAlly(w, "水", 2, 11); restEmpty(w, 3); numbers(w); }},
        {"nine traits", [](TypedWriter& w) { partyHead(w); w.writeBool(true); goodAlly(w, "水", 2, 3, 9); restEmpty(w, 3); numbers(w); }},
        {"negative list length", [](TypedWriter& w) { partyHead(w); w.writeBool(true); goodAlly(w, "水", 2, -1); }},
        {"huge list length", [](TypedWriter& w) { partyHead(w); w.writeBool(true); goodAlly(w, "水", 2, 2000000000); }},
        {"a 33-character player name", [](TypedWriter& w) { partyHead(w, std::string(33, 'A')); restEmpty(w, 4); numbers(w); }},
        {"a 33-character monster name", [](TypedWriter& w) { partyHead(w); w.writeBool(true); goodAlly(w, std::string(33, 'B')); restEmpty(w, 3); numbers(w); }},
        {"unknown species", [](TypedWriter& w) { partyHead(w); w.writeBool(true); goodAlly(w, "水", 6); restEmpty(w, 3); numbers(w); }},
        {"species zero", [](TypedWriter& w) { partyHead(w); w.writeBool(true); goodAlly(w, "水", 0); restEmpty(w, 3); numbers(w); }},
        {"unknown skill", [](TypedWriter& w) { partyHead(w); w.writeBool(true); goodAlly(w, "水", 2, 3, 2, 12); restEmpty(w, 3); numbers(w); }},
        {"negative skill", [](TypedWriter& w) { partyHead(w); w.writeBool(true); goodAlly(w, "水", 2, 3, 2, -1); restEmpty(w, 3); numbers(w); }},
        {"short read in the numbers", [](TypedWriter& w) { partyHead(w); restEmpty(w, 4); numbers(w, 99); }},
        {"a random number out of range", [](TypedWriter& w) { partyHead(w); restEmpty(w, 4); numbers(w, 100, 0); }},
        {"a string where a bool belongs", [](TypedWriter& w) { partyHead(w); w.writeString("x"); }},
        {"values after the payload", [](TypedWriter& w) { partyHead(w); restEmpty(w, 4); numbers(w); w.writeInt(1); }},
        {"payload on exchange 1", [](TypedWriter& w) { w.writeInt(1); w.writeBool(true); }},
        {"payload on exchange 9", [](TypedWriter& w) { w.writeInt(9); w.writeBool(true); }},
        {"negative exchange", [](TypedWriter& w) { w.writeInt(-3); w.writeBool(true); }},
        {"a bool where the mode belongs", [](TypedWriter& w) { w.writeBool(true); }},
        {"a target past slot 7", [](TypedWriter& w) { w.writeInt(3); w.writeBool(false); w.writeBool(false);
                                  for (int k = 0; k < 4; ++k) { w.writeInt(8); w.writeInt(0); } numbers(w); }},
        {"an unknown commanded skill", [](TypedWriter& w) { w.writeInt(3); w.writeBool(false); w.writeBool(false);
                                  for (int k = 0; k < 4; ++k) { w.writeInt(4); w.writeInt(99); } numbers(w); }},
        {"commands cut short", [](TypedWriter& w) { w.writeInt(3); w.writeBool(false); w.writeBool(false); w.writeInt(4); }},
        {"ready without its flag", [](TypedWriter& w) { w.writeInt(4); w.writeBool(true); }},
    };
    for (const auto& c : cases) {
        // A new peer for each case, so that nothing stored or reported by one message can hide the
        // outcome of the next.
        Peer p(0, species, skills);
        TypedWriter w;
        c.write(w);
        EXPECT_FALSE(p.receive(w.bytes())) << c.what;
        EXPECT_FALSE(p.data.peerFault.empty()) << c.what;
        // The good parts ahead of a fault must not be kept either. With a value after the payload,
        // everything before it was valid, so the reader may store nothing until the whole message
        // has been checked.
        for (int m = 0; m < NetData::kExchanges; ++m) EXPECT_FALSE(p.data.getEnemy[static_cast<size_t>(m)]) << c.what;
        EXPECT_EQ(p.data.MonsterGet(0), nullptr) << c.what;
        EXPECT_TRUE(p.data.playerName[1].empty()) << c.what;
        // All zeros is the untouched state here; an accepted party with empty slots would have put
        // -1 in them.
        EXPECT_EQ(p.db.Group[1], (std::array<int, 4>{})) << c.what;
    }
}

TEST_F(NetBattleTest, ExactBoundsAreAccepted) {
    Peer p(0, species, skills);
    TypedWriter w;
    partyHead(w, std::string(32, 'A'));
    w.writeBool(true);
    // Each argument sits on its limit: 32 characters, species 5, ten skills, eight traits, skill
    // 11. The counterparts one step further are refused above.
    goodAlly(w, "ああああああああああああああああああああああああああああああああ", 5, 10, 8, 11);
    restEmpty(w, 3);
    numbers(w, 100, 2000000000);
    EXPECT_TRUE(p.receive(w.bytes())) << p.data.peerFault;
    ASSERT_NE(p.data.MonsterGet(0), nullptr);
    EXPECT_EQ(p.data.MonsterGet(0)->Skill.size(), 10u);
    // 32 kana are 96 bytes on the wire: the whole name arrives.
    EXPECT_EQ(p.data.MonsterGet(0)->Name, "ああああああああああああああああああああああああああああああああ");
}

}  // namespace
