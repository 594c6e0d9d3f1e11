/*
 * Runs a room session as a state machine over a transport: connect, wait in the lobby, join, play,
 * leave. service() polls the links, and their events pass through onMessage() and
 * onServerMessage() to handlers that change phase_ and fire the game's callbacks. One join request
 * at a time is held in pending_, and a join result is applied only if its number matches. A
 * redirect opens a second link beside the first and replaces it once the join is confirmed. Ended
 * links wait in retired_, because their own poll() may still be on the stack.
 */
#include "platform/RoomClient.h"

#include <algorithm>
#include <chrono>

namespace {

// Merges the call operators of several lambdas, so std::visit picks one by message type. A message
// type that no lambda accepts fails to compile.
template <class... Fs>
struct Overload : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overload(Fs...) -> Overload<Fs...>;

// More ticks than this waiting to be sent means the send rate cannot keep up.
constexpr size_t kMaxQueuedTicks = 8;
// Spreads a backlog over several flushes: 8 queued ticks need two.
constexpr size_t kMaxStatesPerFlush = 4;
// A full room with every player at the object cap; objects announced beyond this are ignored.
constexpr size_t kMaxViews = RoomLimits::kMaxPlayers * RoomLimits::kMaxObjectsPerActor;

// Code 0 means the link was lost without a close code. It reaches the default branch and reads as
// an unavailable service, while other unlisted codes read as a plain disconnect.
RoomError closeCause(uint16_t code) {
    switch (static_cast<CloseCode>(code)) {
        case CloseCode::Timeout: return RoomError::Timeout;
        case CloseCode::Shutdown:
        case CloseCode::ServerFull: return RoomError::ServiceUnavailable;
        default: return code == 0 ? RoomError::ServiceUnavailable : RoomError::Disconnected;
    }
}

// Callbacks are optional, and calling an empty std::function would throw.
template <class F, class... A>
void fire(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

RoomClient::RoomClient(Settings settings, TransportFactory makeTransport, Clock clock)
    : settings_(std::move(settings)), makeTransport_(std::move(makeTransport)), clock_(std::move(clock)) {}

RoomClient::~RoomClient() = default;

// The fallback is a steady clock, so a change of the system time cannot cause a false timeout.
int64_t RoomClient::now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Ignored unless idle. The timeout counts from here, so a server that never answers ends in lost()
// as well.
void RoomClient::connect() {
    if (phase_ != Phase::Idle) return;
    phase_ = Phase::Connecting;
    lastHeard_ = lastPing_ = now();
    openPrimary(settings_.url);
}

void RoomClient::openPrimary(const std::string& url) {
    link_ = makeTransport_();
    RoomTransport* t = link_.get();
    link_->open(url, eventsFor(t));
}

// The BYE is queued before lost() closes the link. The disconnected callback fires for a requested
// disconnect too.
void RoomClient::disconnect() {
    if (phase_ == Phase::Idle) return;
    send(ByeMsg{});
    lost(RoomError::Disconnected);
}

// Common end of a session from any phase. A pending join is dropped without its own failure
// callback. The disconnected callback comes last, when the client is already idle, so its handler
// may call connect() again.
void RoomClient::lost(RoomError cause) {
    if (link_) {
        link_->close();
        retired_.push_back(std::move(link_));
    }
    dropRedirect();
    bool wasUp = phase_ != Phase::Idle;
    phase_ = Phase::Idle;
    pending_.reset();
    clearRoom();
    if (wasUp) fire(callbacks.disconnected, cause);
}

// Does nothing without a redirect under way. The link is retired rather than destroyed, as this
// can run inside that link's own event.
void RoomClient::dropRedirect() {
    if (redirect_) {
        redirect_->close();
        retired_.push_back(std::move(redirect_));
    }
    redirectSeat_.reset();
}

void RoomClient::send(const ClientMessage& m) {
    if (link_) link_->send(encodeClient(m));
}

// Admits a request only from the lobby, which keeps at most one join outstanding. A refusal is
// reported through the callback for that operation before the call returns. On success the phase
// stays Joining until a result, a failure or a lost link ends it.
bool RoomClient::beginRequest(Op op) {
    if (phase_ != Phase::Lobby) {
        failRequest(op, RoomError::WrongRoomState, phase_ == Phase::InRoom ? "already in a room" : "not ready");
        return false;
    }
    pending_ = Pending{nextReq_++, op};
    phase_ = Phase::Joining;
    return true;
}

void RoomClient::failRequest(Op op, RoomError code, const std::string& detail) {
    switch (op) {
        case Op::JoinRandom: return fire(callbacks.joinRandomFailed, code, detail);
        case Op::Create: return fire(callbacks.createRoomFailed, code, detail);
        case Op::JoinName:
        case Op::JoinToken: return fire(callbacks.joinRoomFailed, code, detail);
        default: return fire(callbacks.error, code, detail);
    }
}

void RoomClient::joinRandomRoom(const RoomProps& filter, int maxPlayers) {
    if (!beginRequest(Op::JoinRandom)) return;
    send(JoinRandomMsg{pending_->req, static_cast<uint8_t>(std::clamp(maxPlayers, 0, RoomLimits::kMaxPlayers)), filter});
}

namespace {
CreateMsg createMessage(uint32_t req, const std::string& name, const RoomOptions& options) {
    CreateMsg m;
    m.req = req;
    m.name = name;
    // Clamped before the narrowing cast: 300 is sent as 255, where the cast alone would give 44.
    // Values above the player cap but within a byte pass through unchanged.
    m.maxPlayers = static_cast<uint8_t>(std::clamp(options.maxPlayers, 0, 255));
    m.props = options.props;
    m.lobbyKeys = options.lobbyKeys;
    m.flags = options.open ? 0 : 1;
    return m;
}
}  // namespace

void RoomClient::joinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    // Filed as a random join, so failRequest() sends any failure to joinRandomFailed.
    if (!beginRequest(Op::JoinRandom)) return;
    send(JoinOrCreateMsg{createMessage(pending_->req, name, options)});
}

void RoomClient::createRoom(const std::string& name, const RoomOptions& options) {
    if (!beginRequest(Op::Create)) return;
    send(createMessage(pending_->req, name, options));
}

void RoomClient::joinRoom(const std::string& name) {
    if (!beginRequest(Op::JoinName)) return;
    send(JoinNameMsg{pending_->req, name});
}

// Room data stays until the server confirms with LeftMsg, but serialisation stops at once because
// service() ticks it only while in a room.
void RoomClient::leaveRoom() {
    if (phase_ != Phase::InRoom) return;
    phase_ = Phase::Leaving;
    send(LeaveMsg{nextReq_++});
}

// roomOpen_ is not changed here; it follows the server's RoomUpdateMsg.
void RoomClient::setRoomOpen(bool open) {
    if (phase_ != Phase::InRoom) return fire(callbacks.error, RoomError::WrongRoomState, "not in a room");
    send(SetOpenMsg{nextReq_++, open});
}

// Destroys the views, so NetView pointers handed out earlier must not be used afterwards. Object
// numbering restarts for the next room, while tick_ and desyncs_ carry on.
void RoomClient::clearRoom() {
    room_.clear();
    actor_ = master_ = 0;
    members_.clear();
    views_.clear();
    outbox_.clear();
    nextObject_ = 1;
    roomOpen_ = true;
}

void RoomClient::onMessage(std::span<const uint8_t> frame, bool fromRedirect) {
    // Any frame from either link counts as a sign of life, including one that fails to decode.
    lastHeard_ = now();
    auto m = decodeServer(frame);
    if (!m) {
        // A server that speaks garbage is no server to stay with.
        fire(callbacks.error, RoomError::InvalidRequest, "malformed message from the server");
        // Only the move to the room's node has failed. The first link is still up, so the client
        // returns to the lobby instead of disconnecting.
        if (fromRedirect) {
            Op op = pending_ ? pending_->op : Op::JoinName;
            dropRedirect();
            phase_ = Phase::Lobby;
            pending_.reset();
            return failRequest(op, RoomError::ServiceUnavailable, "room node failed");
        }
        return lost(RoomError::Disconnected);
    }
    onServerMessage(*m, fromRedirect);
}

void RoomClient::onServerMessage(const ServerMessage& msg, bool fromRedirect) {
    std::visit(Overload{
                   [&](const WelcomeMsg& m) {
                       if (fromRedirect) {
                           // The room's node has greeted us, so present the seat. It carries the
                           // original request number, which lets the later JoinedMsg match
                           // pending_.
                           if (redirectSeat_ && redirect_)
                               redirect_->send(encodeClient(
                                   JoinTokenMsg{redirectSeat_->req, redirectSeat_->name, redirectSeat_->token}));
                           return;
                       }
                       if (phase_ != Phase::Connecting) return;
                       // Keeps the server's heartbeat values in a workable range: a ping interval
                       // of 5 ms becomes 100 ms.
                       pingMs_ = std::clamp<int>(m.pingMs, 100, 60000);
                       timeoutMs_ = std::clamp<int>(m.timeoutMs, 1000, 60000);
                       phase_ = Phase::Lobby;
                       fire(callbacks.connectedToMaster);
                   },
                   [&](const PongMsg&) {},
                   [&](const JoinedMsg& m) { onJoined(m, fromRedirect); },
                   [&](const FailedMsg& m) { onFailed(m); },
                   [&](const LeftMsg&) {
                       // Accepted only as the answer to leaveRoom(). Being back in the lobby is
                       // announced like a fresh connection, with connectedToMaster after leftRoom.
                       if (phase_ != Phase::Leaving) return;
                       clearRoom();
                       phase_ = Phase::Lobby;
                       fire(callbacks.leftRoom);
                       fire(callbacks.connectedToMaster);
                   },
                   [&](const RedirectMsg& m) { onRedirect(m); },
                   [&](const PlayerJoinedMsg& m) {
                       // A repeated announcement must not count a player twice, and the list may
                       // not outgrow the room limit.
                       if (!inRoom() || std::count(members_.begin(), members_.end(), m.actor) ||
                           members_.size() >= RoomLimits::kMaxPlayers)
                           return;
                       members_.push_back(m.actor);
                       fire(callbacks.playerEntered, m.actor);
                   },
                   [&](const PlayerLeftMsg& m) {
                       if (!inRoom()) return;
                       std::erase(members_, m.actor);
                       std::erase_if(views_, [&](const NetView& v) { return v.owner == m.actor; });
                       fire(callbacks.playerLeft, m.actor);
                   },
                   [&](const MasterChangedMsg& m) {
                       if (!inRoom()) return;
                       master_ = m.actor;
                       fire(callbacks.masterChanged, m.actor);
                   },
                   [&](const RoomUpdateMsg& m) { roomOpen_ = m.open; },
                   [&](const ObjectCreatedMsg& m) {
                       if (!inRoom() || m.object.actor == actor_) return;  // ours is in place already
                       // Even the server is not trusted to grow this without bound.
                       bool known = std::any_of(views_.begin(), views_.end(),
                                                [&](const NetView& v) { return v.id == m.object.objectId; });
                       if (known || views_.size() >= kMaxViews) return;
                       addView(m.object, false);
                   },
                   [&](const StateRelayMsg& m) {
                       if (!inRoom()) return;
                       for (const auto& e : m.entries) {
                           auto it = std::find_if(views_.begin(), views_.end(),
                                                  [&](const NetView& v) { return v.id == e.objectId; });
                           // State is taken only from the object's owner, and only once a reader
                           // is attached. A skipped entry does not stop the others in the message.
                           if (it == views_.end() || it->mine || it->owner != m.sender || !it->read) continue;
                           TypedReader reader(e.stream);
                           it->read(reader);
                           if (!reader.ok()) {
                               desyncs_++;
                               fire(callbacks.error, RoomError::Desync, reader.error());
                           }
                       }
                   },
               },
               msg);
}

// Ignores a late or repeated answer. The room data is filled in before any callback fires, so
// handlers for objects already present can query the room; joinedRoom comes after them.
void RoomClient::onJoined(const JoinedMsg& m, bool fromRedirect) {
    if (phase_ != Phase::Joining || !pending_ || m.req != pending_->req) return;
    if (fromRedirect) {
        // The room's node is our server from now on.
        if (link_) {
            link_->send(encodeClient(ByeMsg{}));
            link_->close();
            retired_.push_back(std::move(link_));
        }
        // Moving the pointer keeps the transport's address, so the events made by eventsFor() now
        // recognise it as the primary link.
        link_ = std::move(redirect_);
        redirectSeat_.reset();
    }
    pending_.reset();
    phase_ = Phase::InRoom;
    room_ = m.name;
    actor_ = m.myActor;
    master_ = m.masterActor;
    roomOpen_ = m.open;
    members_.clear();
    for (const auto& mem : m.members) members_.push_back(mem.actor);
    views_.clear();
    for (const auto& o : m.objects) addView(o, false);
    fire(callbacks.joinedRoom);
}

// A failure matching the pending join returns the client to the lobby and drops any redirect.
// Other refusals, such as one for setRoomOpen(), go to the general error callback and leave the
// phase alone.
void RoomClient::onFailed(const FailedMsg& m) {
    auto code = static_cast<RoomError>(m.code);
    if (phase_ == Phase::Joining && pending_ && m.req == pending_->req) {
        Op op = pending_->op;
        pending_.reset();
        dropRedirect();
        phase_ = Phase::Lobby;
        return failRequest(op, code, m.detail);
    }
    fire(callbacks.error, code, m.detail);
}

// The first link stays open so a failed move can fall back to it. A second redirect during the
// move is ignored.
void RoomClient::onRedirect(const RedirectMsg& m) {
    if (phase_ != Phase::Joining || !pending_ || m.req != pending_->req || redirect_) return;
    redirectSeat_ = m;
    redirect_ = makeTransport_();
    RoomTransport* t = redirect_.get();
    redirect_->open(m.nodeUrl, eventsFor(t));
}

// A transport's events find out at the time whether it is still the primary
// link or the room node being moved to: a redirect's link becomes the primary.
RoomTransport::Events RoomClient::eventsFor(RoomTransport* t) {
    RoomTransport::Events events;
    events.opened = [this, t] {
        // Sent on the transport that opened, not through send(), which would use the primary link
        // even for a redirect.
        t->send(encodeClient(HelloMsg{kRoomProtocolVersion, settings_.appId, settings_.appVersion, settings_.nick}));
    };
    events.message = [this, t](std::span<const uint8_t> f) {
        if (t == link_.get()) onMessage(f, false);
        else if (t == redirect_.get()) onMessage(f, true);
    };
    events.closed = [this, t](uint16_t code) {
        // Losing the primary link ends the whole session, whereas losing the redirect ends only
        // the join. A retired transport matches neither and is ignored.
        if (t == link_.get()) return lost(closeCause(code));
        if (t != redirect_.get()) return;
        Op op = pending_ ? pending_->op : Op::JoinName;
        dropRedirect();
        if (phase_ == Phase::Joining) {
            phase_ = Phase::Lobby;
            pending_.reset();
            failRequest(op, RoomError::ServiceUnavailable, "room node unreachable");
        }
    };
    return events;
}

// objectCreated fires only for other players' objects, giving the game its chance to attach a
// reader. Our own are returned by instantiate() instead.
void RoomClient::addView(const ObjectInfo& info, bool mine) {
    NetView v;
    v.id = info.objectId;
    v.owner = info.actor;
    v.templateName = info.templateName;
    v.mine = mine;
    views_.push_back(std::move(v));
    if (!mine) fire(callbacks.objectCreated, views_.back());
}

NetView* RoomClient::instantiate(const std::string& templateName) {
    if (!inRoom()) {
        fire(callbacks.error, RoomError::WrongRoomState, "not in a room");
        return nullptr;
    }
    auto own = std::count_if(views_.begin(), views_.end(), [](const NetView& v) { return v.mine; });
    // The counter is not reused within a room and must stay inside its mask, since the actor
    // number shares the same id.
    if (own >= RoomLimits::kMaxObjectsPerActor || nextObject_ > RoomLimits::kObjectCounterMask) {
        fire(callbacks.error, RoomError::LimitReached, "too many objects");
        return nullptr;
    }
    // The actor goes in the high bits and the counter in the low ones: the first object of actor 2
    // is (2 << kActorShift) | 1. Clients can thus number objects without asking the server.
    uint32_t id = (actor_ << RoomLimits::kActorShift) | nextObject_++;
    addView(ObjectInfo{actor_, id, templateName}, true);
    send(InstantiateMsg{id, templateName});
    return &views_.back();
}

std::vector<NetView*> RoomClient::views() {
    std::vector<NetView*> out;
    for (auto& v : views_) out.push_back(&v);
    return out;
}

// Turns a rate into a whole number of milliseconds: 30 per second gives 33 ms, and zero or less is
// treated as 1 per second.
void RoomClient::setSerializationRate(int perSecond) { serializeMs_ = 1000 / std::clamp(perSecond, 1, 60); }

void RoomClient::setSendRate(int perSecond) { sendMs_ = 1000 / std::clamp(perSecond, 1, 60); }

// Collects the state of all our objects that have a writer into one message. The tick number
// advances even when nothing is queued.
void RoomClient::serializeTick() {
    StateMsg m;
    m.tick = tick_++;
    // Running frame size: 7 fixed bytes, then 6 plus the payload per entry. Two entries of 20
    // bytes make 7 + 26 + 26 = 59.
    size_t bytes = 1 + 4 + 2;
    for (auto& v : views_) {
        if (!v.mine || !v.write) continue;
        TypedWriter w;
        v.write(w);
        bytes += 4 + 2 + w.bytes().size();
        m.entries.push_back(StateEntry{v.id, w.take()});
    }
    if (m.entries.empty()) return;
    // An oversized tick is dropped whole, not split.
    if (bytes > RoomLimits::kMaxFrame) {
        return fire(callbacks.error, RoomError::LimitReached, "state over the frame limit");
    }
    // Makes room by dropping the oldest tick, so the newest state is kept.
    if (outbox_.size() >= kMaxQueuedTicks) {
        outbox_.pop_front();
        fire(callbacks.error, RoomError::RateLimited, "send rate behind the serialisation rate");
    }
    outbox_.push_back(std::move(m));
}

void RoomClient::flush() {
    for (size_t i = 0; i < kMaxStatesPerFlush && !outbox_.empty(); ++i) {
        send(outbox_.front());
        outbox_.pop_front();
    }
}

// Links are polled before the clock is read, so frames already waiting count as heard before the
// timeout is judged.
void RoomClient::service() {
    if (link_) link_->poll();
    if (redirect_) redirect_->poll();
    int64_t t = now();
    if (phase_ != Phase::Idle) {
        if (t - lastHeard_ > timeoutMs_) {
            lost(RoomError::Timeout);
        } else if (phase_ != Phase::Connecting && t - lastPing_ >= pingMs_) {
            lastPing_ = t;
            send(PingMsg{static_cast<uint32_t>(t)});
        }
    }
    // Checked after polling and the timeout, either of which may have ended the stay in the room.
    if (phase_ == Phase::InRoom) {
        // The timer restarts from the current time, so a late call makes one tick and no burst:
        // 350 ms after the last one at a 100 ms interval still gives one. Serialising before
        // flushing lets a fresh tick leave in the same call.
        if (t - lastSerialize_ >= serializeMs_) {
            lastSerialize_ = t;
            serializeTick();
        }
        if (t - lastSend_ >= sendMs_) {
            lastSend_ = t;
            flush();
        }
    }
    // Both polls have returned by now, so the ended transports can be destroyed.
    retired_.clear();
}
