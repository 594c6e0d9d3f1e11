#pragma once

#include <cstddef>
#include <cstdint>

// Opcodes, failure codes, close codes and limits of the room protocol
// (server/PROTOCOL.md). Both the server and the game's client build on these.

inline constexpr uint16_t kRoomProtocolVersion = 1;

enum class Op : uint8_t {
    // client -> server
    Hello = 0x01,
    Ping = 0x02,
    Bye = 0x0F,
    JoinRandom = 0x10,
    Create = 0x11,
    JoinName = 0x12,
    Leave = 0x13,
    SetOpen = 0x14,
    JoinToken = 0x15,
    JoinOrCreate = 0x16,
    Instantiate = 0x20,
    State = 0x22,
    // server -> client
    Welcome = 0x81,
    Pong = 0x82,
    Joined = 0x90,
    Failed = 0x91,
    Left = 0x92,
    Redirect = 0x93,
    PlayerJoined = 0x94,
    PlayerLeft = 0x95,
    MasterChanged = 0x96,
    RoomUpdate = 0x97,
    ObjectCreated = 0xA0,
    StateRelay = 0xA2,
};

enum class RoomError : uint16_t {
    None = 0,
    NoMatch = 1,
    RoomNotFound = 2,
    RoomFull = 3,
    RoomClosed = 4,
    NameTaken = 5,
    InvalidRequest = 6,
    WrongRoomState = 7,  // already in a room, or not in one
    RateLimited = 8,
    LimitReached = 9,    // per-connection object cap
    ServiceUnavailable = 10,
    NotMaster = 11,
    SeatExpired = 12,    // a redirect's seat token is unknown or too old
    NotOwner = 13,       // object id outside the sender's range, or unknown
    // Client-side only: the callbacks report these, no server sends them.
    Disconnected = 20,
    Timeout = 21,
    Desync = 22,         // a peer's stream did not read back as written
};

enum class CloseCode : uint16_t {
    Normal = 1000,
    Timeout = 4000,
    ProtocolError = 4001,
    VersionMismatch = 4002,
    TooLarge = 4003,
    Abuse = 4004,
    Shutdown = 4005,
    ServerFull = 4006,
};

enum class LeaveReason : uint8_t { Left = 0, Disconnected = 1, TimedOut = 2, Shutdown = 3 };

// Typed values in properties and object streams.
enum class ValueTag : uint8_t { Int = 1, Bool = 2, String = 3 };

struct RoomLimits {
    static constexpr size_t kMaxFrame = 4096;
    static constexpr size_t kMaxRoomName = 64;   // fixed prefix + the typed part
    static constexpr size_t kMaxNameBody = 32;
    static constexpr size_t kMaxProps = 8;
    static constexpr size_t kMaxKey = 16;
    // 32 characters of kana or kanji are 96 bytes: a name the game accepts
    // must cross whole.
    static constexpr size_t kMaxString = 128;
    static constexpr int kMaxPlayers = 8;
    static constexpr int kMaxObjectsPerActor = 64;
    static constexpr size_t kMaxObjectsPerState = 64;
    static constexpr uint32_t kActorShift = 20;
    static constexpr uint32_t kObjectCounterMask = (1u << kActorShift) - 1;
    static constexpr int kPingMs = 2000;
    static constexpr int kTimeoutMs = 10000;
    static constexpr int kHelloMs = 5000;
    static constexpr int kSeatTokenMs = 15000;
    // A node unheard of for this long is taken for dead: its rooms are no
    // longer offered. Nodes renew well inside it.
    static constexpr int kNodeLeaseMs = 10000;
    static constexpr double kMessagesPerSecond = 20;
    static constexpr double kMessageBurst = 40;
    static constexpr double kStatesPerSecond = 4;
    static constexpr double kStateBurst = 8;
};
