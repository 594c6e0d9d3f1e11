/*
 * Checks the wire format that room clients and servers share, without a server or a socket.
 * Messages are encoded, decoded and encoded again, and the two byte strings must match; frames
 * with a fault in them must come back as an empty result. The tagged value streams carried inside
 * state messages are also tested alone, for order, for type mismatch and for the cutting of long
 * strings. The last test covers the rule for room names.
 */
#include <gtest/gtest.h>

#include "protocol/Messages.h"
#include "protocol/TypedStream.h"

namespace {

// Packs the ints, in the order given, into the kind of stream that a StateMsg carries for one
// object.
std::vector<uint8_t> typed(std::initializer_list<int32_t> ints) {
    TypedWriter w;
    for (int32_t v : ints) w.writeInt(v);
    return w.take();
}

TEST(RoomProtocol, ClientMessagesRoundTrip) {
    // The values sit where an encoder could slip: a nickname in UTF-8, a negative property, a
    // token with its top bit set, an object with an empty stream. Object ids put the actor in the
    // bits from 20 up, so (1u << 20) | 1 is 1048577, actor 1 and counter 1.
    std::vector<ClientMessage> cases = {
        HelloMsg{1, "luminata", "1.0", "ゆうしゃ"},
        PingMsg{123456},
        ByeMsg{},
        JoinRandomMsg{7, 2, {{"r", 3}}},
        CreateMsg{8, "[friend]__ABC", 2, {{"r", -1}}, {"r"}, 1},
        JoinNameMsg{9, "[friend]__ABC"},
        JoinTokenMsg{10, "[Somebody]_1_2", 0xFEDCBA9876543210ull},
        LeaveMsg{11},
        SetOpenMsg{12, false},
        InstantiateMsg{(1u << 20) | 1, "NetBattleController"},
        StateMsg{5, {{(1u << 20) | 1, typed({4, -7})}, {(1u << 20) | 2, {}}}},
        JoinOrCreateMsg{CreateMsg{13, "[Somebody]_1_2", 2, {{"r", 0}}, {"r"}, 0}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto bytes = encodeClient(cases[i]);
        auto back = decodeClient(bytes);
        ASSERT_TRUE(back) << "case " << i;
        // Comparing the bytes of a second encoding needs no equality operator on the message
        // types.
        EXPECT_EQ(encodeClient(*back), bytes) << "case " << i;
        // JoinOrCreateMsg wraps a CreateMsg with the same fields, so the index shows that the
        // decoder picked the right one of the two.
        EXPECT_EQ(back->index(), cases[i].index()) << "case " << i;
    }
}

TEST(RoomProtocol, ServerMessagesRoundTrip) {
    JoinedMsg joined{3, "[friend]__ABC", 2, 1, 2, true, {{"r", -1}}, {{1, "A"}, {2, "B"}},
                     {{1, (1u << 20) | 1, "NetBattleController"}}};
    std::vector<ServerMessage> cases = {
        WelcomeMsg{5, 2000, 10000, 4096},
        PongMsg{1, 2},
        joined,
        FailedMsg{4, static_cast<uint8_t>(Op::Create), 5, "taken"},
        LeftMsg{6},
        RedirectMsg{7, "ws://127.0.0.1:7778", "[friend]__ABC", 99},
        PlayerJoinedMsg{2, "B", 2},
        PlayerLeftMsg{1, 1, 1},
        MasterChangedMsg{2},
        RoomUpdateMsg{false},
        ObjectCreatedMsg{{2, (2u << 20) | 1, "NetBattleController"}},
        StateRelayMsg{2, 9, {{(2u << 20) | 1, typed({1, 2, 3})}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto bytes = encodeServer(cases[i]);
        auto back = decodeServer(bytes);
        ASSERT_TRUE(back) << "case " << i;
        EXPECT_EQ(encodeServer(*back), bytes) << "case " << i;
    }
}

// Frames that must not decode: each is a good frame with one fault.
TEST(RoomProtocol, MalformedClientFramesAreRefused) {
    auto good = encodeClient(JoinRandomMsg{1, 2, {{"r", 0}}});
    auto state = encodeClient(StateMsg{1, {{(1u << 20) | 1, typed({1})}}});
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<uint8_t> trailing = good;
    // A decoder that stopped after the last field would accept this; the frame must be used up
    // exactly.
    trailing.push_back(0);
    std::vector<uint8_t> badTag = state;
    // Index 13: 1 byte of opcode, 4 of tick, 2 of entry count, 4 of object id and 2 of stream
    // length come before it.
    badTag[1 + 4 + 2 + 4 + 2] = 9;  // the stream's first tag
    std::vector<uint8_t> shortStream = state;
    shortStream[1 + 4 + 2 + 4] = 200;  // stream length beyond the frame
    std::vector<uint8_t> manyProps = {static_cast<uint8_t>(Op::JoinRandom), 1, 0, 0, 0, 2, 9};
    std::vector<uint8_t> badBool = encodeClient(SetOpenMsg{1, true});
    // SetOpenMsg ends with its bool, so the last byte is the one to spoil.
    badBool.back() = 2;
    std::vector<uint8_t> longName = encodeClient(JoinNameMsg{1, std::string(65, 'a')});
    std::vector<uint8_t> oversize(RoomLimits::kMaxFrame + 1, 0);
    oversize[0] = static_cast<uint8_t>(Op::Ping);
    std::vector<uint8_t> stringProp = {static_cast<uint8_t>(Op::JoinRandom), 1, 0, 0, 0, 2, 1, 1, 0, 'r', 3, 0, 0};

    struct Case {
        const char* what;
        std::vector<uint8_t> frame;
    } cases[] = {
        {"empty", {}},
        {"unknown opcode", {0x55}},
        {"server opcode", {static_cast<uint8_t>(Op::Welcome), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"truncated", truncated},
        {"trailing byte", trailing},
        {"bad value tag in a stream", badTag},
        {"stream longer than the frame", shortStream},
        {"more than 8 properties", manyProps},
        {"bool other than 0/1", badBool},
        {"name over its limit", longName},
        {"frame over 4 KiB", oversize},
        {"string-valued room property", stringProp},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodeClient(c.frame)) << c.what;
}

TEST(RoomProtocol, TypedStreamReadsBackInOrderAndFailsOnMismatch) {
    TypedWriter w;
    w.writeInt(3);
    w.writeBool(true);
    w.writeString("水");
    auto bytes = w.take();

    TypedReader r(bytes);
    int32_t i = 0;
    bool b = false;
    std::string s;
    EXPECT_TRUE(r.readInt(i));
    EXPECT_TRUE(r.readBool(b));
    EXPECT_TRUE(r.readString(s));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "水");
    EXPECT_FALSE(r.hasMore());

    struct Case {
        const char* what;
        std::function<bool(TypedReader&)> read;
    } cases[] = {
        {"bool where an int was written", [](TypedReader& r) { bool v; return r.readBool(v); }},
        {"string where an int was written", [](TypedReader& r) { std::string v; return r.readString(v); }},
        {"read past the end", [](TypedReader& r) {
             int32_t a, c;
             bool b2;
             std::string d;
             return r.readInt(a) && r.readBool(b2) && r.readString(d) && r.readInt(c);
         }},
    };
    // Each case gets a fresh reader, because a failed one cannot be used again.
    for (const auto& c : cases) {
        TypedReader rr(bytes);
        EXPECT_FALSE(c.read(rr)) << c.what;
        EXPECT_FALSE(rr.ok()) << c.what;
        EXPECT_FALSE(rr.error().empty()) << c.what;
        // 77 is a marker: a refused read must leave the caller's variable as it was.
        int32_t after = 77;
        EXPECT_FALSE(rr.readInt(after)) << c.what << ": a failed stream stays failed";
        EXPECT_EQ(after, 77) << c.what;
    }
}

TEST(RoomProtocol, LongStringsAreCutOnACharacterBoundary) {
    std::string kana;
    for (int i = 0; i < 50; ++i) kana += "ア";  // 150 bytes, three to a character
    TypedWriter w;
    w.writeString(kana);
    TypedReader r(w.bytes());
    std::string back;
    ASSERT_TRUE(r.readString(back));
    // 128 / 3 is 42 and 42 * 3 is 126, so the last 2 bytes of room stay unused rather than hold
    // part of the 43rd character.
    constexpr size_t whole = RoomLimits::kMaxString / 3 * 3;  // 42 characters in 128 bytes
    EXPECT_EQ(back.size(), whole);
    EXPECT_EQ(back, kana.substr(0, whole));
}

TEST(RoomProtocol, RoomNames) {
    // The bare prefix [friend]__ is refused though it is accepted with a suffix, and the long name
    // is 26 letters plus 7 digits.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"[Somebody]_123_456", true}, {"[friend]__ABC123", true}, {"plain-name.1", true},
        {"", false}, {"[friend]__", false}, {"has space", false}, {"[friend]__A/B", false},
        {"abcdefghijklmnopqrstuvwxyz0123456", false},  // 33 bytes
        {"名前", false},
    };
    for (const auto& c : cases) EXPECT_EQ(validRoomName(c.name), c.valid) << c.name;
}

}  // namespace
