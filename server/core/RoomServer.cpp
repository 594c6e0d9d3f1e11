/*
 * Runs the sessions and rooms of one node: client frames come in, change the session's room and go
 * out to its other members. receive checks size, format, hello and message rate, then handle picks
 * the method for the message. Joins and creates first get a seat from the directory and end in
 * seat; departures by onLeave, kill or closed end in leaveRoom. tick has to be called regularly,
 * because timeouts, the node's lease and the directory's sweep depend on it. kill destroys the
 * Session, so a caller must return without touching it again.
 */
#include "core/RoomServer.h"

#include <algorithm>
#include <utility>

#include "protocol/TypedStream.h"

struct RoomServer::Session {
    uint32_t id = 0;
    SessionLink* link = nullptr;
    bool helloed = false;
    std::string nick;
    int64_t openedAt = 0;
    int64_t lastHeard = 0;
    TokenBucket messages{RoomLimits::kMessagesPerSecond, RoomLimits::kMessageBurst};
    // A state message pays twice: from the messages bucket in receive, then from this one in
    // handle.
    TokenBucket states{RoomLimits::kStatesPerSecond, RoomLimits::kStateBurst};
    // Refusals in a row, from either bucket. With abuseStrikes at 3 the third one ends the
    // session, while an accepted ping, state or room request sets it back to 0.
    int strikes = 0;
    // Null outside a room. It points at a Room held by unique_ptr in rooms_, so it stays good
    // while other rooms come and go.
    Room* room = nullptr;
    uint32_t actor = 0;
    int objects = 0;
    // A seat on another node promised by our REDIRECT and not yet taken: one
    // at a time, so nobody can hold many seats pending.
    std::string heldRoom;
    // 0 means that no seat is held; releaseHeld relies on it.
    uint64_t heldToken = 0;
};

struct RoomServer::Room {
    struct Member {
        uint32_t actor;
        uint32_t session;
    };
    std::string name;
    int maxPlayers = 2;
    bool open = true;
    RoomProps props;
    std::vector<std::string> lobbyKeys;
    // False once another node took the name while this node's listing had
    // lapsed: the room plays on here, and the directory is no longer told.
    bool listed = true;
    // Numbers are handed out upwards and not reused when a member leaves. They start at 1 because
    // 0 means no master yet, and nobody to leave out in broadcast.
    uint32_t nextActor = 1;
    uint32_t master = 0;
    std::vector<Member> members;  // in joining order, so actors ascend
    std::vector<ObjectInfo> objects;
};

namespace {

// Lookups by key stop at the first match, so a second property with the same key would be silently
// ignored. Comparing all pairs needs no extra storage.
bool uniqueKeys(const RoomProps& props) {
    for (size_t i = 0; i < props.size(); ++i)
        for (size_t j = i + 1; j < props.size(); ++j)
            if (props[i].key == props[j].key) return false;
    return true;
}

bool validProps(const RoomProps& props) {
    return std::all_of(props.begin(), props.end(), [](const RoomProp& p) { return validPropKey(p.key); }) &&
           uniqueKeys(props);
}

}  // namespace

// The directory is held by reference and must outlive the server.
RoomServer::RoomServer(RoomDirectory& directory, ServerConfig config)
    : directory_(directory), config_(std::move(config)) {}

// Defined here because destroying the owned sessions and rooms needs their complete types, which
// only this file has.
RoomServer::~RoomServer() = default;

// Returns the id to pass to receive and closed, or 0 after closing the link when the server is
// full. The link is kept as a plain pointer and must live until the session ends.
uint32_t RoomServer::open(SessionLink& link, int64_t nowMs) {
    if (sessions_.size() >= config_.maxSessions) {
        link.close(CloseCode::ServerFull);
        return 0;
    }
    uint32_t id = nextSession_++;
    // Skips 0 when the counter wraps, since 0 tells the caller that the session was refused.
    if (nextSession_ == 0) nextSession_ = 1;
    auto s = std::make_unique<Session>();
    s->id = id;
    s->link = &link;
    s->openedAt = nowMs;
    s->lastHeard = nowMs;
    sessions_.emplace(id, std::move(s));
    return id;
}

void RoomServer::receive(uint32_t session, std::span<const uint8_t> frame, int64_t nowMs) {
    auto it = sessions_.find(session);
    if (it == sessions_.end()) return;
    Session& s = *it->second;
    // Set before any check, so even a rate-limited frame keeps the session from timing out.
    s.lastHeard = nowMs;
    if (frame.size() > RoomLimits::kMaxFrame) {
        kill(session, CloseCode::TooLarge, LeaveReason::Disconnected);
        return;
    }
    auto m = decodeClient(frame);
    if (!m) {
        kill(session, CloseCode::ProtocolError, LeaveReason::Disconnected);
        return;
    }
    if (!s.helloed && !std::holds_alternative<HelloMsg>(*m)) {
        kill(session, CloseCode::ProtocolError, LeaveReason::Disconnected);
        return;
    }
    if (!s.messages.take(nowMs)) {
        if (++s.strikes >= config_.abuseStrikes) {
            kill(session, CloseCode::Abuse, LeaveReason::Disconnected);
            return;
        }
        // Refused before its kind is looked at, so the answer carries request number 0 and takes
        // the op from the first byte of the frame.
        fail(s, 0, static_cast<Op>(frame[0]), RoomError::RateLimited, "too many messages");
        return;
    }
    handle(s, *m, frame, nowMs);
}

// Some branches end in kill, which frees s; that is why each of them returns at once.
void RoomServer::handle(Session& s, const ClientMessage& m, std::span<const uint8_t> frame, int64_t nowMs) {
    if (auto* x = std::get_if<HelloMsg>(&m)) return onHello(s, *x);
    if (auto* x = std::get_if<PingMsg>(&m)) {
        s.strikes = 0;
        return send(s, PongMsg{x->clientMs, static_cast<uint32_t>(nowMs)});
    }
    if (std::holds_alternative<ByeMsg>(m)) return kill(s.id, CloseCode::Normal, LeaveReason::Left);
    if (auto* x = std::get_if<StateMsg>(&m)) {
        if (!s.states.take(nowMs)) {
            // This refusal leaves the strikes standing, although the message has passed the
            // general limit in receive.
            if (++s.strikes >= config_.abuseStrikes) return kill(s.id, CloseCode::Abuse, LeaveReason::Disconnected);
            return fail(s, 0, Op::State, RoomError::RateLimited, "too many states");
        }
        s.strikes = 0;
        return onState(s, *x, frame);
    }
    s.strikes = 0;
    if (auto* x = std::get_if<JoinRandomMsg>(&m)) return onJoinRandom(s, *x);
    if (auto* x = std::get_if<CreateMsg>(&m)) return onCreate(s, *x);
    if (auto* x = std::get_if<JoinOrCreateMsg>(&m)) return onJoinOrCreate(s, *x);
    if (auto* x = std::get_if<JoinNameMsg>(&m)) return onJoinName(s, *x);
    if (auto* x = std::get_if<JoinTokenMsg>(&m)) return onJoinToken(s, *x);
    if (auto* x = std::get_if<LeaveMsg>(&m)) return onLeave(s, *x);
    if (auto* x = std::get_if<SetOpenMsg>(&m)) return onSetOpen(s, *x);
    if (auto* x = std::get_if<InstantiateMsg>(&m)) return onInstantiate(s, *x);
}

void RoomServer::onHello(Session& s, const HelloMsg& m) {
    // A second hello is a protocol error, so the nick and the session's identity cannot change
    // later.
    if (s.helloed) return kill(s.id, CloseCode::ProtocolError, LeaveReason::Disconnected);
    if (m.proto != kRoomProtocolVersion || m.appId != config_.appId)
        return kill(s.id, CloseCode::VersionMismatch, LeaveReason::Disconnected);
    s.helloed = true;
    s.nick = std::string(utf8Prefix(m.nick, RoomLimits::kMaxString));
    send(s, WelcomeMsg{s.id, static_cast<uint16_t>(config_.pingMs), static_cast<uint16_t>(config_.timeoutMs),
                       static_cast<uint16_t>(RoomLimits::kMaxFrame)});
}

void RoomServer::onJoinRandom(Session& s, const JoinRandomMsg& m) {
    if (s.room) return fail(s, m.req, Op::JoinRandom, RoomError::WrongRoomState, "already in a room");
    if (m.maxPlayers > RoomLimits::kMaxPlayers || !validProps(m.filter))
        return fail(s, m.req, Op::JoinRandom, RoomError::InvalidRequest, "bad filter");
    // Released before the new claim, so that a held seat can be found again: if it was the last
    // one free in its room, claiming first would see that room as full.
    releaseHeld(s);
    SeatClaim claim = directory_.claimRandom(m.filter, m.maxPlayers);
    takeSeat(s, m.req, Op::JoinRandom, claim);
}

void RoomServer::onJoinName(Session& s, const JoinNameMsg& m) {
    if (s.room) return fail(s, m.req, Op::JoinName, RoomError::WrongRoomState, "already in a room");
    if (!validRoomName(m.name)) return fail(s, m.req, Op::JoinName, RoomError::InvalidRequest, "bad room name");
    releaseHeld(s);
    takeSeat(s, m.req, Op::JoinName, directory_.claimByName(m.name));
}

void RoomServer::releaseHeld(Session& s) {
    if (s.heldToken == 0) return;
    directory_.release(s.heldRoom, s.heldToken);
    s.heldRoom.clear();
    s.heldToken = 0;
}

// Finishes a claim in one of three ways: an error is passed on to the client, a room on another
// node gives a redirect with the token, and a room of this node is confirmed and joined at once.
void RoomServer::takeSeat(Session& s, uint32_t req, Op op, const SeatClaim& claim) {
    if (claim.error != RoomError::None) return fail(s, req, op, claim.error);
    if (claim.node != config_.nodeUrl) {
        // The seat stays pending until the joiner shows its token at the room's node.
        s.heldRoom = claim.room;
        s.heldToken = claim.token;
        return send(s, RedirectMsg{req, claim.node, claim.room, claim.token});
    }
    auto room = rooms_.find(claim.room);
    RoomError confirmed = room == rooms_.end() ? RoomError::RoomNotFound : directory_.confirm(claim.room, claim.token);
    if (confirmed != RoomError::None) {
        // When the room is not here, confirm was not called and the seat is still pending, so it
        // has to be given back. After a failed confirm this changes nothing if the token is
        // already spent.
        directory_.release(claim.room, claim.token);
        return fail(s, req, op, confirmed);
    }
    seat(s, *room->second, req);
}

// The second half of a redirect: the client brings the token another node claimed for it. The room
// is looked up first, so that a token is not spent on a room this node does not hold.
void RoomServer::onJoinToken(Session& s, const JoinTokenMsg& m) {
    if (s.room) return fail(s, m.req, Op::JoinToken, RoomError::WrongRoomState, "already in a room");
    auto room = rooms_.find(m.name);
    if (room == rooms_.end()) return fail(s, m.req, Op::JoinToken, RoomError::RoomNotFound);
    RoomError e = directory_.confirm(m.name, m.token);
    if (e != RoomError::None) return fail(s, m.req, Op::JoinToken, e);
    seat(s, *room->second, m.req);
}

bool RoomServer::validCreate(const CreateMsg& m) const {
    bool keysListed = std::all_of(m.lobbyKeys.begin(), m.lobbyKeys.end(), [&](const std::string& k) {
        return std::any_of(m.props.begin(), m.props.end(), [&](const RoomProp& p) { return p.key == k; });
    });
    // Only bit 0 of flags is known, and any other bit set refuses the request. Each lobby key must
    // name a property of the room, or no filter on it could match.
    return validRoomName(m.name) && m.maxPlayers >= 1 && m.maxPlayers <= RoomLimits::kMaxPlayers &&
           validProps(m.props) && keysListed && (m.flags & ~1u) == 0;
}

void RoomServer::onJoinOrCreate(Session& s, const JoinOrCreateMsg& m) {
    const CreateMsg& c = m.room;
    if (s.room) return fail(s, c.req, Op::JoinOrCreate, RoomError::WrongRoomState, "already in a room");
    if (!validCreate(c)) return fail(s, c.req, Op::JoinOrCreate, RoomError::InvalidRequest, "bad room options");
    // The filter is made of the properties the client published itself. With mode=1, map=2 and
    // only mode among the lobby keys, it looks for any room with mode=1, whatever its map.
    RoomProps filter;
    for (const auto& p : c.props)
        if (std::find(c.lobbyKeys.begin(), c.lobbyKeys.end(), p.key) != c.lobbyKeys.end()) filter.push_back(p);
    releaseHeld(s);
    // validCreate has made sure that maxPlayers is at least 1, so only rooms of exactly that size
    // match; 0 would have meant any size.
    SeatClaim claim = directory_.claimRandom(filter, c.maxPlayers);
    // Only a plain lack of rooms leads to creating one. Other errors go through takeSeat and reach
    // the client as a failure.
    if (claim.error == RoomError::NoMatch) return onCreate(s, c, Op::JoinOrCreate);
    takeSeat(s, c.req, Op::JoinOrCreate, claim);
}

void RoomServer::onCreate(Session& s, const CreateMsg& m, Op op) {
    if (s.room) return fail(s, m.req, op, RoomError::WrongRoomState, "already in a room");
    if (!validCreate(m)) return fail(s, m.req, op, RoomError::InvalidRequest, "bad room options");
    // A room that lost its listing to another node still plays here under its name.
    if (rooms_.count(m.name)) return fail(s, m.req, op, RoomError::NameTaken);
    releaseHeld(s);
    // A room listed before this node holds its lease would not be offered.
    if (!leased_) renewLease();
    // Bit 0 set means that the room starts closed.
    bool open = (m.flags & 1u) == 0;
    RoomEntry entry{m.name, config_.nodeUrl, m.maxPlayers, 1, open, m.props, m.lobbyKeys};
    RoomError e = directory_.create(entry);
    // The directory decides first, so a refusal leaves no local room to undo.
    if (e != RoomError::None) return fail(s, m.req, op, e);
    auto room = std::make_unique<Room>();
    room->name = m.name;
    room->maxPlayers = m.maxPlayers;
    room->open = open;
    room->props = m.props;
    room->lobbyKeys = m.lobbyKeys;
    // The move below hands over only the pointer; the Room stays where it is and this reference
    // stays good.
    Room& r = *room;
    rooms_[m.name] = std::move(room);
    seat(s, r, m.req);
}

// Both the creator and later joiners come in here, with their seat already counted by the
// directory.
void RoomServer::seat(Session& s, Room& room, uint32_t req) {
    s.room = &room;
    s.actor = room.nextActor++;
    s.objects = 0;
    // Added before the lists are built, so the joiner finds itself in its own member list and the
    // player count sent to the others includes it.
    room.members.push_back({s.actor, s.id});
    // Only the creator finds no master here; leaveRoom passes the role on from then on.
    if (room.master == 0) room.master = s.actor;

    JoinedMsg joined;
    joined.req = req;
    joined.name = room.name;
    joined.myActor = s.actor;
    joined.masterActor = room.master;
    joined.maxPlayers = static_cast<uint8_t>(room.maxPlayers);
    joined.open = room.open;
    joined.props = room.props;
    for (const auto& mem : room.members) joined.members.push_back({mem.actor, sessions_.at(mem.session)->nick});
    joined.objects = room.objects;
    send(s, joined);

    auto frame = encodeServer(PlayerJoinedMsg{s.actor, s.nick, static_cast<uint8_t>(room.members.size())});
    broadcast(room, frame, s.actor);
}

void RoomServer::onLeave(Session& s, const LeaveMsg& m) {
    if (!s.room) return fail(s, m.req, Op::Leave, RoomError::WrongRoomState, "not in a room");
    leaveRoom(s, LeaveReason::Left);
    send(s, LeftMsg{m.req});
}

// Shared by every way out of a room. It does nothing for a session without a room, so kill and
// closed can call it unconditionally.
void RoomServer::leaveRoom(Session& s, LeaveReason reason) {
    Room* room = s.room;
    if (!room) return;
    s.room = nullptr;
    uint32_t actor = std::exchange(s.actor, 0);
    s.objects = 0;
    // Taken out before the broadcasts, so the leaver is not told of its own departure and the
    // count sent is that of those who remain.
    std::erase_if(room->members, [&](const Room::Member& m) { return m.session == s.id; });
    // The leaver's objects go with it. The others get no message per object, only the
    // PlayerLeftMsg with its actor.
    std::erase_if(room->objects, [&](const ObjectInfo& o) { return o.actor == actor; });
    // One leave for each member keeps the directory's count in step. It is skipped for a room
    // whose name now belongs to another node, as it would lower the count of that node's room.
    if (room->listed) directory_.leave(room->name);
    if (room->members.empty()) {
        rooms_.erase(room->name);
        return;
    }
    broadcast(*room,
              encodeServer(PlayerLeftMsg{actor, static_cast<uint8_t>(reason), static_cast<uint8_t>(room->members.size())}),
              0);
    // Told after the departure. If actors 1, 2 and 3 are in the room and master 1 leaves, the
    // others first hear that 1 left, then that 2 is master.
    if (room->master == actor) {
        room->master = room->members.front().actor;  // members stay in joining order: the lowest actor
        broadcast(*room, encodeServer(MasterChangedMsg{room->master}), 0);
    }
}

void RoomServer::onSetOpen(Session& s, const SetOpenMsg& m) {
    if (!s.room) return fail(s, m.req, Op::SetOpen, RoomError::WrongRoomState, "not in a room");
    if (s.room->master != s.actor) return fail(s, m.req, Op::SetOpen, RoomError::NotMaster);
    s.room->open = m.open;
    if (s.room->listed) directory_.setOpen(s.room->name, m.open);
    // Goes to the master too, for whom it serves as the answer to the request.
    broadcast(*s.room, encodeServer(RoomUpdateMsg{m.open}), 0);
}

void RoomServer::onInstantiate(Session& s, const InstantiateMsg& m) {
    if (!s.room) return fail(s, 0, Op::Instantiate, RoomError::WrongRoomState, "not in a room");
    if (!config_.templates.count(m.templateName))
        return fail(s, m.objectId, Op::Instantiate, RoomError::InvalidRequest, "unknown template");
    // The high bits of an object id hold its creator's actor number and the low bits a counter
    // from 1. Clients can so make ids on their own without clashing with each other.
    if ((m.objectId >> RoomLimits::kActorShift) != s.actor || (m.objectId & RoomLimits::kObjectCounterMask) == 0)
        return fail(s, m.objectId, Op::Instantiate, RoomError::NotOwner, "id outside the sender's range");
    if (s.objects >= RoomLimits::kMaxObjectsPerActor)
        return fail(s, m.objectId, Op::Instantiate, RoomError::LimitReached, "too many objects");
    Room& room = *s.room;
    // The range check rules out other actors' ids, so this catches a sender using one of its own
    // twice.
    bool taken = std::any_of(room.objects.begin(), room.objects.end(),
                             [&](const ObjectInfo& o) { return o.objectId == m.objectId; });
    if (taken) return fail(s, m.objectId, Op::Instantiate, RoomError::InvalidRequest, "id in use");
    ObjectInfo info{s.actor, m.objectId, m.templateName};
    room.objects.push_back(info);
    s.objects++;
    // The creator made the id itself and needs no echo.
    broadcast(room, encodeServer(ObjectCreatedMsg{info}), s.actor);
}

void RoomServer::onState(Session& s, const StateMsg& m, std::span<const uint8_t> frame) {
    if (!s.room) return fail(s, 0, Op::State, RoomError::WrongRoomState, "not in a room");
    Room& room = *s.room;
    // All or nothing: one entry for an object the sender does not own drops the whole frame,
    // because the frame is relayed as a unit below.
    for (const auto& e : m.entries) {
        bool owned = std::any_of(room.objects.begin(), room.objects.end(), [&](const ObjectInfo& o) {
            return o.objectId == e.objectId && o.actor == s.actor;
        });
        if (!owned) return fail(s, m.tick, Op::State, RoomError::NotOwner, "object not the sender's");
    }
    broadcast(room, relayStateFrame(s.actor, frame), s.actor);
}

// For a connection that is already gone: the same cleanup as kill, but the link is not touched. An
// unknown id is ignored, so a call after kill does no harm.
void RoomServer::closed(uint32_t session) {
    auto it = sessions_.find(session);
    if (it == sessions_.end()) return;
    // A joiner who moved to the room's node says BYE here after taking the
    // seat; the token is spent by then and releasing it is a no-op.
    releaseHeld(*it->second);
    leaveRoom(*it->second, LeaveReason::Disconnected);
    sessions_.erase(it);
}

void RoomServer::kill(uint32_t session, CloseCode code, LeaveReason reason) {
    auto it = sessions_.find(session);
    if (it == sessions_.end()) return;
    // The others hear of it before the socket goes.
    releaseHeld(*it->second);
    leaveRoom(*it->second, reason);
    // Copied out because the erase frees the session. Closing comes last, so that a link which
    // reports back through closed finds nothing left to do.
    SessionLink* link = it->second->link;
    sessions_.erase(it);
    link->close(code);
}

void RoomServer::tick(int64_t nowMs) {
    // Ids are collected first, since kill erases from sessions_ and would break the loop over it.
    std::vector<uint32_t> silent, late;
    for (const auto& [id, s] : sessions_) {
        // Before the hello only the age of the connection counts, so sending nothing useful does
        // not extend it; afterwards it is the time since the last frame.
        if (!s->helloed && nowMs - s->openedAt > config_.helloMs) late.push_back(id);
        else if (s->helloed && nowMs - s->lastHeard > config_.timeoutMs) silent.push_back(id);
    }
    for (uint32_t id : late) kill(id, CloseCode::Timeout, LeaveReason::TimedOut);
    for (uint32_t id : silent) kill(id, CloseCode::Timeout, LeaveReason::TimedOut);
    // The first tick always renews. Renewal comes before the sweep, so the directory does not
    // unlist this node's rooms for a lease that was about to be renewed.
    if (!lastLease_ || nowMs - *lastLease_ >= config_.leaseRefreshMs) {
        lastLease_ = nowMs;
        renewLease();
    }
    if (nowMs - lastSweep_ >= 1000) {
        lastSweep_ = nowMs;
        directory_.sweep();
    }
}

void RoomServer::renewLease() {
    // Set here so that onCreate renews by itself only if no tick has done so yet.
    leased_ = true;
    // keepAlive stands first so that it runs on each renewal, even when a relist is due anyway.
    if (directory_.keepAlive(config_.nodeUrl) && !relistDue_) return;
    // The directory forgot this node (it was cut off or paused past its
    // lease): list again the rooms it still holds, with their members.
    relistDue_ = false;
    for (auto& [name, room] : rooms_) {
        if (!room->listed) continue;
        // Only seated members are counted: relisting starts without pending seats, and their old
        // tokens no longer hold a place.
        RoomEntry entry{name, config_.nodeUrl, room->maxPlayers, static_cast<int>(room->members.size()),
                        room->open, room->props, room->lobbyKeys};
        RoomError e = directory_.relist(entry);
        // Final for this room, since nothing sets listed back to true. Its members play on, but no
        // new ones can find it through the directory.
        if (e == RoomError::NameTaken) room->listed = false;
        if (e == RoomError::ServiceUnavailable) relistDue_ = true;  // again on the next renewal
    }
}

void RoomServer::shutdown() {
    // Unlisted first, so the directory stops offering these rooms before their members are
    // disconnected. An unlisted name is left alone, as it belongs to another node's room.
    for (const auto& [name, room] : rooms_)
        if (room->listed) directory_.remove(name);
    // A copy of the ids, because kill below erases from sessions_.
    std::vector<uint32_t> ids;
    for (const auto& [id, s] : sessions_) ids.push_back(id);
    // Rooms go all at once: nobody is told of each leaver.
    for (auto& [id, s] : sessions_) s->room = nullptr;
    rooms_.clear();
    // With the room pointers cleared, leaveRoom returns at once here; kill still gives back held
    // seats and closes the link.
    for (uint32_t id : ids) kill(id, CloseCode::Shutdown, LeaveReason::Shutdown);
}

// req tells the client which request failed. Messages without a request number use what they have:
// an object id for instantiate, the tick for a state not owned, otherwise 0.
void RoomServer::fail(Session& s, uint32_t req, Op op, RoomError code, std::string detail) {
    send(s, FailedMsg{req, static_cast<uint8_t>(op), static_cast<uint16_t>(code), std::move(detail)});
}

void RoomServer::send(Session& s, const ServerMessage& m) {
    auto frame = encodeServer(m);
    s.link->send(frame);
}

// The frame is encoded once by the caller and the same bytes go to each member. Actor numbers
// start at 1, so passing 0 as exceptActor leaves nobody out.
void RoomServer::broadcast(Room& room, std::span<const uint8_t> frame, uint32_t exceptActor) {
    for (const auto& mem : room.members) {
        if (mem.actor == exceptActor) continue;
        auto it = sessions_.find(mem.session);
        if (it != sessions_.end()) it->second->link->send(frame);
    }
}
