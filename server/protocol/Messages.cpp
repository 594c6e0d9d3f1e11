/*
 * Turns the room protocol's message structs into frames and back. A frame is one opcode byte
 * followed by the fields in a fixed order, so an encoder branch and the matching decoder case must
 * handle the same fields in the same sequence. Encoders visit the variant and append to a
 * ByteWriter. Decoders switch on the opcode, read through one ByteReader that remembers failure,
 * and pass the result to finish, which drops it unless the reads succeeded and used up the frame.
 * relayStateFrame skips both steps and reuses the sender's bytes. The validators at the end check
 * text that decoding bounds only by length.
 */
#include "protocol/Messages.h"

#include "protocol/TypedStream.h"
#include "protocol/Wire.h"

namespace {

// Inherits from the lambdas passed in and exposes their call operators as one overload set, so
// std::visit picks the lambda that takes the message type held. A message type that no lambda
// accepts stops the build instead of being dropped at run time.
template <class... Fs>
struct Overload : Fs... {
    using Fs::operator()...;
};
// Deduces the base list from the initializers, since lambda types have no names a caller could
// write.
template <class... Fs>
Overload(Fs...) -> Overload<Fs...>;

// Writes a one-byte count, then key, tag and value per property. The single property "map" = 5
// becomes 01, 03 00, 6D 61 70, 01, 05 00 00 00: count, key length, key, Int tag, value. readProps
// refuses more than kMaxProps, so callers must keep the list within that.
void writeProps(ByteWriter& w, const RoomProps& props) {
    w.u8(static_cast<uint8_t>(props.size()));
    for (const auto& p : props) {
        w.str(p.key);
        w.u8(static_cast<uint8_t>(ValueTag::Int));
        w.i32(p.value);
    }
}

// May return a partial list after a failed read, so the result means nothing until the reader has
// been checked; finish does that for the decoders.
RoomProps readProps(ByteReader& r) {
    RoomProps props;
    uint8_t n = r.u8();
    // Eight properties are accepted and nine fail the frame. Checking before the loop keeps a
    // claimed count from driving the number of allocations.
    if (n > RoomLimits::kMaxProps) {
        r.fail();
        return {};
    }
    for (uint8_t i = 0; i < n && r.ok(); ++i) {
        RoomProp p;
        p.key = r.str(RoomLimits::kMaxKey);
        // After a mismatch the reader has failed, so i32 returns 0 and that entry is still
        // appended, but the loop then ends and finish discards the message.
        if (r.u8() != static_cast<uint8_t>(ValueTag::Int)) r.fail();  // room properties are ints
        p.value = r.i32();
        props.push_back(std::move(p));
    }
    return props;
}

// Layout is a u16 entry count, then per entry the object id, a u16 byte length and the stream
// unchanged. One entry holding a single typed int has a 5-byte stream, so the list takes 2 + 4 + 2
// + 5 = 13 bytes.
void writeEntries(ByteWriter& w, const std::vector<StateEntry>& entries) {
    w.u16(static_cast<uint16_t>(entries.size()));
    for (const auto& e : entries) {
        w.u32(e.objectId);
        w.u16(static_cast<uint16_t>(e.stream.size()));
        w.raw(e.stream);
    }
}

// Gives up on the whole list as soon as one entry is cut short or is not a valid typed stream. The
// reader is left failed, which is how callers tell this from a list that is really empty.
std::vector<StateEntry> readEntries(ByteReader& r) {
    std::vector<StateEntry> entries;
    uint16_t n = r.u16();
    if (n > RoomLimits::kMaxObjectsPerState) {
        r.fail();
        return {};
    }
    // n is at most kMaxObjectsPerState here, so the reservation is bounded by the limit and not by
    // what the frame claims.
    entries.reserve(n);
    for (uint16_t i = 0; i < n && r.ok(); ++i) {
        StateEntry e;
        e.objectId = r.u32();
        uint16_t len = r.u16();
        auto bytes = r.raw(len);
        // The ok() test is needed beside the stream check: a failed raw() returns an empty span,
        // and validTypedStream accepts an empty one. An entry whose length really is 0 is
        // therefore valid.
        if (!r.ok() || !validTypedStream(bytes)) {
            r.fail();
            return {};
        }
        // raw() returned a view into the frame, so the bytes are copied to let the message outlive
        // the caller's buffer.
        e.stream.assign(bytes.begin(), bytes.end());
        entries.push_back(std::move(e));
    }
    return entries;
}

void writeObject(ByteWriter& w, const ObjectInfo& o) {
    w.u32(o.actor);
    w.u32(o.objectId);
    w.str(o.templateName);
}

// Reports no failure itself: past the end the fields come back as 0 and empty, and the decoders
// rely on finish to reject the message.
ObjectInfo readObject(ByteReader& r) {
    ObjectInfo o;
    o.actor = r.u32();
    o.objectId = r.u32();
    o.templateName = r.str(RoomLimits::kMaxString);
    return o;
}

// Create and JoinOrCreate share one body and differ only in the opcode passed in. readCreate reads
// the fields in this order but not the opcode, which decodeClient has already taken from frame[0].
void writeCreate(ByteWriter& w, Op op, const CreateMsg& x) {
    w.u8(static_cast<uint8_t>(op));
    w.u32(x.req);
    w.str(x.name);
    w.u8(x.maxPlayers);
    writeProps(w, x.props);
    w.u8(static_cast<uint8_t>(x.lobbyKeys.size()));
    for (const auto& k : x.lobbyKeys) w.str(k);
    w.u8(x.flags);
}

CreateMsg readCreate(ByteReader& r) {
    CreateMsg x;
    x.req = r.u32();
    x.name = r.str(RoomLimits::kMaxRoomName);
    x.maxPlayers = r.u8();
    x.props = readProps(r);
    uint8_t n = r.u8();
    // Lobby keys share the count limit of the properties. fail() makes the loop condition false at
    // once, so an oversized count reads no keys and flags comes back as 0.
    if (n > RoomLimits::kMaxProps) r.fail();
    for (uint8_t i = 0; i < n && r.ok(); ++i) x.lobbyKeys.push_back(r.str(RoomLimits::kMaxKey));
    x.flags = r.u8();
    return x;
}

// Last step of the decoder cases. The ok() test is needed beside atEnd(), because a failed reader
// reports nothing remaining and would look finished. A Ping frame is 1 + 4 bytes, so 4 or 6 bytes
// are both refused. Pass an rvalue, so that T deduces to the message type itself and not to a
// reference.
template <class T>
std::optional<T> finish(ByteReader& r, T&& value) {
    // Trailing bytes are as malformed as missing ones.
    if (!r.ok() || !r.atEnd()) return std::nullopt;
    return std::optional<T>(std::forward<T>(value));
}

// Compares ASCII ranges directly, so the locale has no effect and the bytes of multi-byte UTF-8
// characters are refused.
bool nameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

}  // namespace

// Writes without checking RoomLimits; the caller must hold strings, lists and the total size
// within them for decodeClient to accept the frame.
std::vector<uint8_t> encodeClient(const ClientMessage& m) {
    ByteWriter w;
    std::visit(Overload{
                   [&](const HelloMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Hello));
                       w.u16(x.proto);
                       w.str(x.appId);
                       w.str(x.appVersion);
                       w.str(x.nick);
                   },
                   [&](const PingMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Ping));
                       w.u32(x.clientMs);
                   },
                   [&](const ByeMsg&) { w.u8(static_cast<uint8_t>(Op::Bye)); },
                   [&](const JoinRandomMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::JoinRandom));
                       w.u32(x.req);
                       w.u8(x.maxPlayers);
                       writeProps(w, x.filter);
                   },
                   [&](const CreateMsg& x) { writeCreate(w, Op::Create, x); },
                   [&](const JoinOrCreateMsg& x) { writeCreate(w, Op::JoinOrCreate, x.room); },
                   [&](const JoinNameMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::JoinName));
                       w.u32(x.req);
                       w.str(x.name);
                   },
                   [&](const JoinTokenMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::JoinToken));
                       w.u32(x.req);
                       w.str(x.name);
                       w.u64(x.token);
                   },
                   [&](const LeaveMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Leave));
                       w.u32(x.req);
                   },
                   [&](const SetOpenMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::SetOpen));
                       w.u32(x.req);
                       // Written as exactly 0 or 1 because ByteReader::boolean fails on other
                       // values.
                       w.u8(x.open ? 1 : 0);
                   },
                   [&](const InstantiateMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Instantiate));
                       w.u32(x.objectId);
                       w.str(x.templateName);
                   },
                   [&](const StateMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::State));
                       // Tick and entries must stay the entire body, in this order, since
                       // relayStateFrame copies everything after the opcode into a StateRelay
                       // frame.
                       w.u32(x.tick);
                       writeEntries(w, x.entries);
                   },
               },
               m);
    // bytes is a member, so returning it plainly would copy it; the move hands over the buffer.
    return std::move(w.bytes);
}

std::optional<ClientMessage> decodeClient(std::span<const uint8_t> frame) {
    // The empty test must come before subspan(1) and frame[0], which both need at least one byte.
    // A frame of exactly kMaxFrame bytes is still accepted.
    if (frame.empty() || frame.size() > RoomLimits::kMaxFrame) return std::nullopt;
    ByteReader r(frame.subspan(1));
    // Lifts the optional of one message type that finish returns into an optional of the variant,
    // and keeps an empty one empty.
    auto as = [](auto&& opt) -> std::optional<ClientMessage> {
        if (!opt) return std::nullopt;
        return ClientMessage(std::move(*opt));
    };
    // Op has a fixed uint8_t base, so casting an arbitrary byte is well defined and unlisted
    // values reach default.
    switch (static_cast<Op>(frame[0])) {
        case Op::Hello: {
            HelloMsg x;
            x.proto = r.u16();
            x.appId = r.str(RoomLimits::kMaxString);
            x.appVersion = r.str(RoomLimits::kMaxString);
            x.nick = r.str(RoomLimits::kMaxString);
            return as(finish(r, std::move(x)));
        }
        case Op::Ping: {
            PingMsg x;
            x.clientMs = r.u32();
            return as(finish(r, std::move(x)));
        }
        // Bye has no body, so it is valid only as a one-byte frame.
        case Op::Bye: return as(finish(r, ByeMsg{}));
        case Op::JoinRandom: {
            JoinRandomMsg x;
            x.req = r.u32();
            x.maxPlayers = r.u8();
            x.filter = readProps(r);
            return as(finish(r, std::move(x)));
        }
        // readCreate runs while the arguments are evaluated and finish takes r by reference, so
        // its checks see the reader after the body has been consumed.
        case Op::Create: return as(finish(r, readCreate(r)));
        // The wrapper type is what tells the two requests apart in the variant, as their fields
        // are identical.
        case Op::JoinOrCreate: return as(finish(r, JoinOrCreateMsg{readCreate(r)}));
        case Op::JoinName: {
            JoinNameMsg x;
            x.req = r.u32();
            x.name = r.str(RoomLimits::kMaxRoomName);
            return as(finish(r, std::move(x)));
        }
        case Op::JoinToken: {
            JoinTokenMsg x;
            x.req = r.u32();
            x.name = r.str(RoomLimits::kMaxRoomName);
            x.token = r.u64();
            return as(finish(r, std::move(x)));
        }
        case Op::Leave: {
            LeaveMsg x;
            x.req = r.u32();
            return as(finish(r, std::move(x)));
        }
        case Op::SetOpen: {
            SetOpenMsg x;
            x.req = r.u32();
            x.open = r.boolean();
            return as(finish(r, std::move(x)));
        }
        case Op::Instantiate: {
            InstantiateMsg x;
            x.objectId = r.u32();
            x.templateName = r.str(RoomLimits::kMaxString);
            return as(finish(r, std::move(x)));
        }
        case Op::State: {
            StateMsg x;
            x.tick = r.u32();
            x.entries = readEntries(r);
            return as(finish(r, std::move(x)));
        }
        // Server opcodes land here too, so a frame sent in the wrong direction is refused like an
        // unknown one.
        default: return std::nullopt;
    }
}

std::vector<uint8_t> encodeServer(const ServerMessage& m) {
    ByteWriter w;
    std::visit(Overload{
                   [&](const WelcomeMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Welcome));
                       w.u32(x.session);
                       w.u16(x.pingMs);
                       w.u16(x.timeoutMs);
                       w.u16(x.maxMessage);
                   },
                   [&](const PongMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Pong));
                       w.u32(x.clientMs);
                       w.u32(x.serverMs);
                   },
                   [&](const JoinedMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Joined));
                       w.u32(x.req);
                       w.str(x.name);
                       w.u32(x.myActor);
                       w.u32(x.masterActor);
                       w.u8(x.maxPlayers);
                       w.u8(x.open ? 1 : 0);
                       writeProps(w, x.props);
                       // One byte is enough for members, which decodeServer caps at 8, while the
                       // object count below needs a u16 because up to 8 * 64 = 512 are allowed.
                       w.u8(static_cast<uint8_t>(x.members.size()));
                       for (const auto& mem : x.members) {
                           w.u32(mem.actor);
                           w.str(mem.nick);
                       }
                       w.u16(static_cast<uint16_t>(x.objects.size()));
                       for (const auto& o : x.objects) writeObject(w, o);
                   },
                   [&](const FailedMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Failed));
                       w.u32(x.req);
                       w.u8(x.op);
                       w.u16(x.code);
                       w.str(x.detail);
                   },
                   [&](const LeftMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Left));
                       w.u32(x.req);
                   },
                   [&](const RedirectMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::Redirect));
                       w.u32(x.req);
                       w.str(x.nodeUrl);
                       w.str(x.name);
                       w.u64(x.token);
                   },
                   [&](const PlayerJoinedMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::PlayerJoined));
                       w.u32(x.actor);
                       w.str(x.nick);
                       w.u8(x.count);
                   },
                   [&](const PlayerLeftMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::PlayerLeft));
                       w.u32(x.actor);
                       w.u8(x.reason);
                       w.u8(x.count);
                   },
                   [&](const MasterChangedMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::MasterChanged));
                       w.u32(x.actor);
                   },
                   [&](const RoomUpdateMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::RoomUpdate));
                       w.u8(x.open ? 1 : 0);
                   },
                   [&](const ObjectCreatedMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::ObjectCreated));
                       writeObject(w, x.object);
                   },
                   [&](const StateRelayMsg& x) {
                       w.u8(static_cast<uint8_t>(Op::StateRelay));
                       // The sender goes before the tick so that the rest matches a State body
                       // byte for byte, which lets relayStateFrame build the same layout by
                       // copying.
                       w.u32(x.sender);
                       w.u32(x.tick);
                       writeEntries(w, x.entries);
                   },
               },
               m);
    return std::move(w.bytes);
}

std::optional<ServerMessage> decodeServer(std::span<const uint8_t> frame) {
    if (frame.empty() || frame.size() > RoomLimits::kMaxFrame) return std::nullopt;
    ByteReader r(frame.subspan(1));
    auto as = [](auto&& opt) -> std::optional<ServerMessage> {
        if (!opt) return std::nullopt;
        return ServerMessage(std::move(*opt));
    };
    switch (static_cast<Op>(frame[0])) {
        case Op::Welcome: {
            WelcomeMsg x;
            x.session = r.u32();
            x.pingMs = r.u16();
            x.timeoutMs = r.u16();
            x.maxMessage = r.u16();
            return as(finish(r, std::move(x)));
        }
        case Op::Pong: {
            PongMsg x;
            x.clientMs = r.u32();
            x.serverMs = r.u32();
            return as(finish(r, std::move(x)));
        }
        case Op::Joined: {
            JoinedMsg x;
            x.req = r.u32();
            x.name = r.str(RoomLimits::kMaxRoomName);
            x.myActor = r.u32();
            x.masterActor = r.u32();
            x.maxPlayers = r.u8();
            x.open = r.boolean();
            x.props = readProps(r);
            uint8_t members = r.u8();
            // With a count of 9 the reader fails, the member loop is skipped, the object count
            // reads as 0 and finish returns nothing, so no separate early exit is needed.
            if (members > RoomLimits::kMaxPlayers) r.fail();
            for (uint8_t i = 0; i < members && r.ok(); ++i) {
                MemberInfo mem;
                mem.actor = r.u32();
                mem.nick = r.str(RoomLimits::kMaxString);
                x.members.push_back(std::move(mem));
            }
            uint16_t objects = r.u16();
            if (objects > RoomLimits::kMaxPlayers * RoomLimits::kMaxObjectsPerActor) r.fail();
            for (uint16_t i = 0; i < objects && r.ok(); ++i) x.objects.push_back(readObject(r));
            return as(finish(r, std::move(x)));
        }
        case Op::Failed: {
            FailedMsg x;
            x.req = r.u32();
            // op and code stay plain numbers and are not compared with Op or RoomError, so a value
            // unknown to the receiver still decodes.
            x.op = r.u8();
            x.code = r.u16();
            x.detail = r.str(RoomLimits::kMaxString);
            return as(finish(r, std::move(x)));
        }
        case Op::Left: {
            LeftMsg x;
            x.req = r.u32();
            return as(finish(r, std::move(x)));
        }
        case Op::Redirect: {
            RedirectMsg x;
            x.req = r.u32();
            // The URL gets twice the usual string limit, 256 bytes.
            x.nodeUrl = r.str(RoomLimits::kMaxString * 2);
            x.name = r.str(RoomLimits::kMaxRoomName);
            x.token = r.u64();
            return as(finish(r, std::move(x)));
        }
        case Op::PlayerJoined: {
            PlayerJoinedMsg x;
            x.actor = r.u32();
            x.nick = r.str(RoomLimits::kMaxString);
            x.count = r.u8();
            return as(finish(r, std::move(x)));
        }
        case Op::PlayerLeft: {
            PlayerLeftMsg x;
            x.actor = r.u32();
            // Kept as the raw byte; a value outside LeaveReason does not fail the frame.
            x.reason = r.u8();
            x.count = r.u8();
            return as(finish(r, std::move(x)));
        }
        case Op::MasterChanged: {
            MasterChangedMsg x;
            x.actor = r.u32();
            return as(finish(r, std::move(x)));
        }
        case Op::RoomUpdate: {
            RoomUpdateMsg x;
            x.open = r.boolean();
            return as(finish(r, std::move(x)));
        }
        case Op::ObjectCreated: {
            ObjectCreatedMsg x;
            x.object = readObject(r);
            return as(finish(r, std::move(x)));
        }
        case Op::StateRelay: {
            StateRelayMsg x;
            x.sender = r.u32();
            x.tick = r.u32();
            x.entries = readEntries(r);
            return as(finish(r, std::move(x)));
        }
        default: return std::nullopt;
    }
}

// Checks neither the opcode nor the entries, so the caller must pass a frame it has already
// accepted as State. A State frame without entries is 1 + 4 + 2 = 7 bytes and becomes 11: the new
// opcode, the sender, then the same tick and count.
std::vector<uint8_t> relayStateFrame(uint32_t sender, std::span<const uint8_t> clientStateFrame) {
    ByteWriter w;
    // One opcode byte is replaced and four sender bytes are added, so input size plus 4 is the
    // exact result for a non-empty frame.
    w.bytes.reserve(clientStateFrame.size() + 4);
    w.u8(static_cast<uint8_t>(Op::StateRelay));
    w.u32(sender);
    // Drops the client's own opcode. An empty frame has none, and subspan(1) would be out of range
    // on it.
    if (!clientStateFrame.empty()) w.raw(clientStateFrame.subspan(1));
    return std::move(w.bytes);
}

// The name is a by-value view, so removing the prefix leaves the caller's string alone. A prefix
// with nothing after it is refused as empty.
bool validRoomName(std::string_view name) {
    for (std::string_view prefix : {"[Somebody]_", "[friend]__"}) {
        if (name.starts_with(prefix)) {
            name.remove_prefix(prefix.size());
            // At most one prefix is removed; a second one would fail on its '[', which nameChar
            // does not accept.
            break;
        }
    }
    // The limit applies to what follows the prefix, so a prefixed name may be longer than
    // kMaxNameBody in total.
    if (name.empty() || name.size() > RoomLimits::kMaxNameBody) return false;
    for (char c : name)
        if (!nameChar(c)) return false;
    return true;
}

bool validPropKey(std::string_view key) {
    if (key.empty() || key.size() > RoomLimits::kMaxKey) return false;
    for (char c : key)
        if (!nameChar(c)) return false;
    return true;
}
