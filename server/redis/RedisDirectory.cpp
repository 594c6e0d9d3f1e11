/*
 * Runs each directory operation as one Lua script over a blocking hiredis connection and turns the
 * reply into the directory's own types. The public methods lay out arguments in the order their
 * script reads them; eval adds the shared Lua helpers and the key prefix, and command sends the
 * result, reconnecting first if the connection has failed. A null reply stands for both an
 * unreachable server and a script error, and the calling method decides what that means. The one
 * connection is shared without a lock, so calls on an object must not overlap.
 */
#include "redis/RedisDirectory.h"

#include <hiredis/hiredis.h>

#include <memory>
#include <sstream>

#include "redis/RedisScripts.h"

namespace {

// Lets a unique_ptr own a hiredis reply, so the early returns below free it too.
struct ReplyFree {
    void operator()(redisReply* r) const {
        if (r) freeReplyObject(r);
    }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// {"r", "m"} becomes "r,m". A key must not contain a comma, because the scripts and find split the
// list there.
std::string joinKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
        if (!out.empty()) out += ',';
        out += k;
    }
    return out;
}

// Copies by length, so zero bytes inside a value survive; nil and other reply types give an empty
// string.
std::string str(const redisReply* r) {
    if (!r || (r->type != REDIS_REPLY_STRING && r->type != REDIS_REPLY_STATUS)) return {};
    return std::string(r->str, r->len);
}

// The fallback covers a null reply or an unexpected type; a string without leading digits parses
// as 0 instead.
long long integer(const redisReply* r, long long fallback) {
    if (!r) return fallback;
    if (r->type == REDIS_REPLY_INTEGER) return r->integer;
    if (r->type == REDIS_REPLY_STRING) return std::strtoll(std::string(r->str, r->len).c_str(), nullptr, 10);
    return fallback;
}

}  // namespace

RedisDirectory::RedisDirectory(std::string host, uint16_t port, std::string prefix, int tokenMs, int leaseMs)
    : host_(std::move(host)), port_(port), prefix_(std::move(prefix)), tokenMs_(tokenMs), leaseMs_(leaseMs),
      rng_(std::random_device{}()) {
    // Drawn in the body because rng_ must be seeded first.
    processId_ = std::to_string(newToken());
    // The result is ignored: Redis may be down at construction, and the next command tries again.
    connected();
}

RedisDirectory::~RedisDirectory() {
    if (ctx_) redisFree(ctx_);
}

bool RedisDirectory::connected() {
    if (ctx_ && !ctx_->err) return true;
    // A hiredis context that has failed keeps its err, so it is replaced, not reused.
    if (ctx_) redisFree(ctx_);
    timeval timeout{1, 0};
    ctx_ = redisConnectWithTimeout(host_.c_str(), port_, timeout);
    // A failed context stays in ctx_ until the next call or the destructor frees it.
    if (!ctx_ || ctx_->err) return false;
    redisSetTimeout(ctx_, timeout);
    return true;
}

// The caller owns the reply. Null after a timeout does not tell whether Redis ran the script.
redisReply* RedisDirectory::command(const std::vector<std::string>& argv) {
    if (!connected()) return nullptr;
    // These pointers borrow from argv, which outlives the blocking call.
    std::vector<const char*> ptrs;
    std::vector<size_t> lens;
    for (const auto& a : argv) {
        ptrs.push_back(a.data());
        lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(
        redisCommandArgv(ctx_, static_cast<int>(argv.size()), ptrs.data(), lens.data()));
    if (r && r->type == REDIS_REPLY_ERROR) {
        freeReplyObject(r);
        return nullptr;
    }
    return r;
}

redisReply* RedisDirectory::eval(const char* script, const std::vector<std::string>& args) {
    // "0" declares no KEYS, so the prefix is ARGV[1] and args[0] is ARGV[2]. Helpers and script
    // form one chunk, which lets the script see the helpers' locals.
    std::vector<std::string> argv{"EVAL", std::string(kLuaCommon) + script, "0", prefix_};
    argv.insert(argv.end(), args.begin(), args.end());
    return command(argv);
}

uint64_t RedisDirectory::newToken() {
    uint64_t t;
    // Zero is kept out because a failed SeatClaim carries token 0.
    do t = rng_(); while (t == 0);
    return t;
}

RoomError RedisDirectory::list(const RoomEntry& e, int count, bool again) {
    std::vector<std::string> args{e.name, e.node, std::to_string(e.maxPlayers), e.open ? "1" : "0",
                                  joinKeys(e.lobbyKeys), std::to_string(count), again ? "1" : "0"};
    // Seven arguments follow the prefix, so the pairs start at ARGV[9], where kLuaCreate's loop
    // begins.
    for (const auto& p : e.props) {
        args.push_back(p.key);
        args.push_back(std::to_string(p.value));
    }
    Reply r(eval(kLuaCreate, args));
    if (!r) return RoomError::ServiceUnavailable;
    return integer(r.get(), 0) == 1 ? RoomError::None : RoomError::NameTaken;
}

// Lists with a count of 1, whatever e.count says.
RoomError RedisDirectory::create(const RoomEntry& e) { return list(e, 1, false); }

RoomError RedisDirectory::relist(const RoomEntry& e) { return list(e, e.count, true); }

bool RedisDirectory::keepAlive(const std::string& node) {
    Reply r(eval(kLuaLease, {node, processId_, std::to_string(leaseMs_)}));
    // Unreachable: nothing to relist into; the next renewal tells.
    if (!r) return true;
    return integer(r.get(), 0) == 1;
}

SeatClaim RedisDirectory::claimRandom(const RoomProps& filter, int maxPlayers) {
    uint64_t token = newToken();
    std::vector<std::string> args{std::to_string(maxPlayers), std::to_string(token), std::to_string(tokenMs_)};
    for (const auto& p : filter) {
        args.push_back(p.key);
        args.push_back(std::to_string(p.value));
    }
    Reply r(eval(kLuaClaimRandom, args));
    if (!r) return SeatClaim{RoomError::ServiceUnavailable, {}, {}, 0};
    // Lua's false arrives as a nil reply, not an array: Redis answered, but no room fitted.
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 2) return SeatClaim{RoomError::NoMatch, {}, {}, 0};
    return SeatClaim{RoomError::None, str(r->element[0]), str(r->element[1]), token};
}

SeatClaim RedisDirectory::claimByName(const std::string& name) {
    uint64_t token = newToken();
    Reply r(eval(kLuaClaimByName, {name, std::to_string(token), std::to_string(tokenMs_)}));
    if (!r || r->type != REDIS_REPLY_ARRAY || r->elements != 2)
        return SeatClaim{RoomError::ServiceUnavailable, name, {}, 0};
    // The scripts return RoomError's numeric values, so the enum and the Lua must change together.
    auto code = static_cast<RoomError>(integer(r->element[0], 10));
    std::string node = str(r->element[1]);
    if (code != RoomError::None) return SeatClaim{code, name, node, 0};
    return SeatClaim{RoomError::None, name, node, token};
}

RoomError RedisDirectory::confirm(const std::string& name, uint64_t token) {
    Reply r(eval(kLuaConfirm, {name, std::to_string(token)}));
    if (!r) return RoomError::ServiceUnavailable;
    return static_cast<RoomError>(integer(r.get(), 10));
}

void RedisDirectory::release(const std::string& name, uint64_t token) {
    // If this call is lost, the seat still comes back through a sweep after its token expires.
    Reply r(eval(kLuaRelease, {name, std::to_string(token)}));
}

void RedisDirectory::leave(const std::string& name) { Reply r(eval(kLuaLeave, {name})); }

void RedisDirectory::setOpen(const std::string& name, bool open) {
    Reply r(eval(kLuaSetOpen, {name, open ? "1" : "0"}));
}

void RedisDirectory::remove(const std::string& name) { Reply r(eval(kLuaRemove, {name})); }

void RedisDirectory::sweep() { Reply r(eval(kLuaSweep, {})); }

std::optional<RoomEntry> RedisDirectory::find(const std::string& name) {
    Reply r(eval(kLuaFind, {name}));
    if (!r || r->type != REDIS_REPLY_ARRAY || r->elements == 0) return std::nullopt;
    RoomEntry e;
    e.name = name;
    std::string lobby;
    // HGETALL arrives as a flat list of field, value, field, value; "p:r" followed by "-1" becomes
    // the property {"r", -1}.
    for (size_t i = 0; i + 1 < r->elements; i += 2) {
        std::string k = str(r->element[i]), v = str(r->element[i + 1]);
        if (k == "node") e.node = v;
        else if (k == "max") e.maxPlayers = std::atoi(v.c_str());
        else if (k == "count") e.count = std::atoi(v.c_str());
        else if (k == "open") e.open = v == "1";
        else if (k == "lk") lobby = v;
        else if (k.starts_with("p:")) e.props.push_back({k.substr(2), std::atoi(v.c_str())});
    }
    std::stringstream ss(lobby);
    for (std::string k; std::getline(ss, k, ',');)
        if (!k.empty()) e.lobbyKeys.push_back(k);
    return e;
}
