/*
 * Keeps room listings, seat counts, seat tokens and node leases of one process in memory. rooms_
 * owns the entries, all_ and byProp_ index those that can take another player, and tokens_ leads
 * from a pending token to its room. A claim raises the count and stores a token with an expiry;
 * confirm then keeps the seat, while release, a late confirm or sweep gives it back. Code that
 * changes count or open calls reindex afterwards, and a room is erased through drop, so the side
 * tables stay in step with rooms_.
 */
#include "core/MemoryDirectory.h"

#include <algorithm>

namespace {

const RoomProp* findProp(const RoomProps& props, const std::string& key) {
    for (const auto& p : props)
        if (p.key == key) return &p;
    return nullptr;
}

// A random join may filter only on published keys: an equal property that is missing from
// lobbyKeys does not make a match.
bool listedKey(const RoomEntry& e, const std::string& key) {
    return std::find(e.lobbyKeys.begin(), e.lobbyKeys.end(), key) != e.lobbyKeys.end();
}

}  // namespace

MemoryDirectory::MemoryDirectory(int tokenMs, Clock clock, int leaseMs)
    : tokenMs_(tokenMs), clock_(std::move(clock)), leaseMs_(leaseMs), rng_(std::random_device{}()) {}

int64_t MemoryDirectory::now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool MemoryDirectory::live(const std::string& node) const {
    auto it = leases_.find(node);
    // The expiry instant itself counts as lapsed, as it does for seat tokens: a lease taken at
    // 1000 for 500 ms holds through 1499 and is dead at 1500. A node that never called keepAlive
    // is dead too.
    return it != leases_.end() && it->second > now();
}

// Accepts end(). After a false result the iterator must not be used again, since the room behind
// it may just have been erased.
bool MemoryDirectory::liveRoom(Rooms::iterator it) {
    if (it == rooms_.end()) return false;
    if (live(it->second.entry.node)) return true;
    drop(it);
    return false;
}

bool MemoryDirectory::keepAlive(const std::string& node) {
    bool held = live(node);
    if (!held) {
        // Whatever is still listed under the node is from before the lapse;
        // the caller lists what it really holds.
        for (auto it = rooms_.begin(); it != rooms_.end();) {
            // Taken before the drop, which invalidates the iterator to the erased room but none of
            // the others.
            auto next = std::next(it);
            if (it->second.entry.node == node) drop(it);
            it = next;
        }
    }
    leases_[node] = now() + leaseMs_;
    return held;
}

bool MemoryDirectory::available(const Listed& l) const {
    return l.entry.open && l.entry.count < l.entry.maxPlayers;
}

// Finds the index entries by the room's seq, name and property values, so these must stay as they
// were when it was indexed. Unindexing a room that is in no index does nothing.
void MemoryDirectory::unindex(const Listed& l) {
    auto key = std::make_pair(l.seq, l.entry.name);
    all_.erase(key);
    for (const auto& k : l.entry.lobbyKeys) {
        if (const RoomProp* p = findProp(l.entry.props, k)) {
            auto it = byProp_.find({k, p->value});
            if (it == byProp_.end()) continue;
            it->second.erase(key);
            // Values no available room uses any more leave the map, so it does not grow with each
            // value ever seen.
            if (it->second.empty()) byProp_.erase(it);
        }
    }
}

// Run after a change to count or open. Both directions can be repeated without harm, so callers
// need not know whether the room was indexed before.
void MemoryDirectory::reindex(const Listed& l) {
    if (!available(l)) {
        unindex(l);
        return;
    }
    auto key = std::make_pair(l.seq, l.entry.name);
    all_.insert(key);
    for (const auto& k : l.entry.lobbyKeys)
        if (const RoomProp* p = findProp(l.entry.props, k)) byProp_[{k, p->value}].insert(key);
}

RoomError MemoryDirectory::list(const RoomEntry& entry, bool again) {
    auto it = rooms_.find(entry.name);
    if (liveRoom(it)) {
        if (!again || it->second.entry.node != entry.node) return RoomError::NameTaken;
        // Relisting replaces this node's own listing and voids its pending tokens; confirming one
        // of them then gives SeatExpired.
        drop(it);
    }
    Listed l;
    l.entry = entry;
    if (!again) l.entry.count = 1;
    // A relisted room gets a new number as well, and so goes behind the rooms already listed.
    l.seq = ++seq_;
    auto [at, _] = rooms_.emplace(entry.name, std::move(l));
    reindex(at->second);
    return RoomError::None;
}

RoomError MemoryDirectory::create(const RoomEntry& entry) { return list(entry, false); }

RoomError MemoryDirectory::relist(const RoomEntry& entry) { return list(entry, true); }

SeatClaim MemoryDirectory::claim(Listed& l) {
    uint64_t token;
    // 0 stands for no token in a SeatClaim, and a token must be unique over all rooms because
    // tokens_ maps it to a single one.
    do token = rng_(); while (token == 0 || tokens_.count(token));
    l.pending[token] = now() + tokenMs_;
    tokens_[token] = l.entry.name;
    // The seat counts from here on, not from confirm. With maxPlayers 2 and count 1 it becomes 2,
    // and reindex takes the room out of the random joins' reach.
    l.entry.count++;
    reindex(l);
    return SeatClaim{RoomError::None, l.entry.name, l.entry.node, token};
}

SeatClaim MemoryDirectory::claimRandom(const RoomProps& filter, int maxPlayers) {
    const Index* index = &all_;
    if (!filter.empty()) {
        // The first filter entry picks the smallest set to walk without a scan of all rooms; the
        // walk below checks the whole filter on each candidate.
        auto it = byProp_.find({filter.front().key, filter.front().value});
        if (it == byProp_.end()) return SeatClaim{RoomError::NoMatch, {}, {}, 0};
        index = &it->second;
    }
    // Dropping or claiming edits the index: note both, act after the walk.
    std::vector<std::string> dead;
    Listed* found = nullptr;
    for (const auto& [seq, name] : *index) {
        Listed& l = rooms_.at(name);
        if (maxPlayers > 0 && l.entry.maxPlayers != maxPlayers) continue;
        bool match = std::all_of(filter.begin(), filter.end(), [&](const RoomProp& f) {
            const RoomProp* p = findProp(l.entry.props, f.key);
            return p && p->value == f.value && listedKey(l.entry, f.key);
        });
        if (!match) continue;
        if (!live(l.entry.node)) {
            dead.push_back(name);
            continue;
        }
        // Stays valid while the dead rooms are dropped: erasing from an unordered_map leaves
        // references to other elements intact, and this room is not among the dead.
        found = &l;
        break;
    }
    for (const auto& name : dead) drop(rooms_.find(name));
    if (found) return claim(*found);
    return SeatClaim{RoomError::NoMatch, {}, {}, 0};
}

SeatClaim MemoryDirectory::claimByName(const std::string& name) {
    auto it = rooms_.find(name);
    if (!liveRoom(it)) return SeatClaim{RoomError::RoomNotFound, name, {}, 0};
    Listed& l = it->second;
    if (!l.entry.open) return SeatClaim{RoomError::RoomClosed, name, l.entry.node, 0};
    if (l.entry.count >= l.entry.maxPlayers) return SeatClaim{RoomError::RoomFull, name, l.entry.node, 0};
    return claim(l);
}

RoomError MemoryDirectory::confirm(const std::string& name, uint64_t token) {
    auto t = tokens_.find(token);
    if (t == tokens_.end() || t->second != name) return RoomError::SeatExpired;
    auto it = rooms_.find(name);
    if (it == rooms_.end()) return RoomError::RoomNotFound;
    Listed& l = it->second;
    auto p = l.pending.find(token);
    // The token is spent whatever follows. On success the count stays as it is, since the claim
    // already raised it.
    tokens_.erase(t);
    if (p == l.pending.end()) return RoomError::SeatExpired;
    bool expired = p->second <= now();
    l.pending.erase(p);
    if (expired) {
        l.entry.count--;
        reindex(l);
        return RoomError::SeatExpired;
    }
    return RoomError::None;
}

void MemoryDirectory::release(const std::string& name, uint64_t token) {
    auto t = tokens_.find(token);
    if (t == tokens_.end() || t->second != name) return;
    tokens_.erase(t);
    auto it = rooms_.find(name);
    if (it == rooms_.end()) return;
    if (it->second.pending.erase(token)) {
        it->second.entry.count--;
        reindex(it->second);
    }
}

void MemoryDirectory::drop(Rooms::iterator it) {
    // Must come before the erase, as it reads the entry to find its index keys.
    unindex(it->second);
    for (const auto& [token, _] : it->second.pending) tokens_.erase(token);
    rooms_.erase(it);
}

void MemoryDirectory::leave(const std::string& name) {
    auto it = rooms_.find(name);
    if (it == rooms_.end()) return;
    Listed& l = it->second;
    if (l.entry.count > 0) l.entry.count--;
    // count includes pending seats, so the difference is the members. With count 3 and 2 pending,
    // a leave makes it 2 - 2 = 0, and the room goes although two joiners are on their way.
    if (l.entry.count - static_cast<int>(l.pending.size()) <= 0) {
        // Nobody is seated: pending joiners would arrive in an empty room.
        drop(it);
        return;
    }
    reindex(l);
}

void MemoryDirectory::setOpen(const std::string& name, bool open) {
    auto it = rooms_.find(name);
    if (it == rooms_.end()) return;
    // Closing stops new claims only; a seat that is already pending can still be confirmed.
    it->second.entry.open = open;
    reindex(it->second);
}

void MemoryDirectory::remove(const std::string& name) {
    auto it = rooms_.find(name);
    if (it != rooms_.end()) drop(it);
}

void MemoryDirectory::sweep() {
    int64_t t = now();
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        auto next = std::next(it);
        if (!live(it->second.entry.node)) drop(it);
        it = next;
    }
    std::erase_if(leases_, [&](const auto& lease) { return lease.second <= t; });
    for (auto& [name, l] : rooms_) {
        bool changed = false;
        for (auto p = l.pending.begin(); p != l.pending.end();) {
            if (p->second <= t) {
                tokens_.erase(p->first);
                p = l.pending.erase(p);
                l.entry.count--;
                changed = true;
            } else {
                ++p;
            }
        }
        // One reindex after all expired seats are given back is enough, and it may make a full
        // room available again.
        if (changed) reindex(l);
    }
}

std::optional<RoomEntry> MemoryDirectory::find(const std::string& name) {
    auto it = rooms_.find(name);
    // Unlike claimByName, a lookup leaves a dead node's room in place for sweep to unlist.
    if (it == rooms_.end() || !live(it->second.entry.node)) return std::nullopt;
    return it->second.entry;
}
