#pragma once

// The Lua side of RedisDirectory. ARGV[1] is the key prefix P. Keys:
//   P room:<name>     hash: node, max, count (members + pending), open, seq, lk (lobby keys, comma-separated), p:<key>
//   P pend:<name>     hash: seat token -> expiry (ms, Redis clock)
//   P expiry          zset: "<name>|<token>" by expiry, for the sweep
//   P avail           zset: rooms with a free seat and open, by creation order
//   P avail:<k>=<v>   the same per lobby property value
//   P lease:<node>    string: the id of the process serving the node, with a PX expiry
//   P nodes           set: nodes that have listed rooms
//   P rooms:<node>    set: the names of that node's rooms
// A room whose node has no lease is treated as gone wherever a script meets it.
// Keys are built inside the scripts, so this needs a single Redis, not a cluster.

inline constexpr const char* kLuaCommon = R"lua(
local P = ARGV[1]
local function nowms()
  local t = redis.call('TIME')
  return tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
end
local function index(name, avail)
  local r = P .. 'room:' .. name
  local h = redis.call('HMGET', r, 'max', 'count', 'open', 'seq', 'lk')
  if not h[1] then return end
  if avail == nil then avail = h[3] == '1' and tonumber(h[2]) < tonumber(h[1]) end
  local zs = {P .. 'avail'}
  for k in string.gmatch(h[5] or '', '[^,]+') do
    local v = redis.call('HGET', r, 'p:' .. k)
    if v then zs[#zs + 1] = P .. 'avail:' .. k .. '=' .. v end
  end
  for _, z in ipairs(zs) do
    if avail then redis.call('ZADD', z, tonumber(h[4]), name) else redis.call('ZREM', z, name) end
  end
end
local function drop(name)
  index(name, false)
  local node = redis.call('HGET', P .. 'room:' .. name, 'node')
  if node then redis.call('SREM', P .. 'rooms:' .. node, name) end
  local pend = P .. 'pend:' .. name
  local toks = redis.call('HKEYS', pend)
  for _, t in ipairs(toks) do redis.call('ZREM', P .. 'expiry', name .. '|' .. t) end
  redis.call('DEL', pend, P .. 'room:' .. name)
end
-- Whether the room's node still holds its lease; a dead node's room is
-- unlisted on sight, so it never fills a random join's window.
local function live(name, node)
  if not node then return false end
  if redis.call('EXISTS', P .. 'lease:' .. node) == 1 then return true end
  drop(name)
  return false
end
local function claim(name, token, ttl)
  local r = P .. 'room:' .. name
  local exp = nowms() + tonumber(ttl)
  redis.call('HINCRBY', r, 'count', 1)
  redis.call('HSET', P .. 'pend:' .. name, token, exp)
  redis.call('ZADD', P .. 'expiry', exp, name .. '|' .. token)
  index(name)
  return redis.call('HGET', r, 'node')
end
local function release(name, token)
  if redis.call('HDEL', P .. 'pend:' .. name, token) == 1 then
    redis.call('ZREM', P .. 'expiry', name .. '|' .. token)
    if redis.call('EXISTS', P .. 'room:' .. name) == 1 then
      redis.call('HINCRBY', P .. 'room:' .. name, 'count', -1)
      index(name)
    end
  end
end
)lua";

// ARGV: P, name, node, max, open, lobby keys, count, relist (0/1), then key,
// value pairs. 1 listed, 0 taken. A dead node's room of that name gives way; a
// relist also replaces the node's own earlier listing.
inline constexpr const char* kLuaCreate = R"lua(
local name, node = ARGV[2], ARGV[3]
local r = P .. 'room:' .. name
local h = redis.call('HGET', r, 'node')
if h and live(name, h) then
  if ARGV[8] ~= '1' or h ~= node then return 0 end
  drop(name)
end
local seq = redis.call('INCR', P .. 'seq')
redis.call('HSET', r, 'node', node, 'max', ARGV[4], 'count', ARGV[7], 'open', ARGV[5], 'seq', seq, 'lk', ARGV[6])
for i = 9, #ARGV - 1, 2 do redis.call('HSET', r, 'p:' .. ARGV[i], ARGV[i + 1]) end
redis.call('SADD', P .. 'nodes', node)
redis.call('SADD', P .. 'rooms:' .. node, name)
index(name)
return 1
)lua";

// ARGV: P, max (0 any), token, ttl, then filter key, value pairs. {name, node} or false.
// Looks at the 64 oldest candidates of the first filter's index; dead nodes'
// rooms met there are unlisted and the window is read again (four times at most).
inline constexpr const char* kLuaClaimRandom = R"lua(
local max = tonumber(ARGV[2])
local z = P .. 'avail'
if #ARGV >= 6 then z = P .. 'avail:' .. ARGV[5] .. '=' .. ARGV[6] end
for pass = 1, 4 do
  local dead = 0
  for _, name in ipairs(redis.call('ZRANGE', z, 0, 63)) do
    local r = P .. 'room:' .. name
    local h = redis.call('HMGET', r, 'max', 'count', 'open', 'lk', 'node')
    local ok = h[1] and h[3] == '1' and tonumber(h[2]) < tonumber(h[1]) and (max == 0 or tonumber(h[1]) == max)
    if ok and not live(name, h[5]) then
      ok = false
      dead = dead + 1
    end
    if ok then
      local listed = ',' .. (h[4] or '') .. ','
      for i = 5, #ARGV - 1, 2 do
        if redis.call('HGET', r, 'p:' .. ARGV[i]) ~= ARGV[i + 1] or not string.find(listed, ',' .. ARGV[i] .. ',', 1, true) then
          ok = false
          break
        end
      end
    end
    if ok then return {name, claim(name, ARGV[3], ARGV[4])} end
  end
  if dead == 0 then break end
end
return false
)lua";

// ARGV: P, name, token, ttl. {code, node}: 0 claimed, 2 not found, 3 full, 4 closed.
inline constexpr const char* kLuaClaimByName = R"lua(
local name = ARGV[2]
local r = P .. 'room:' .. name
local h = redis.call('HMGET', r, 'max', 'count', 'open', 'node')
if not h[1] or not live(name, h[4]) then return {2, ''} end
if h[3] ~= '1' then return {4, h[4]} end
if tonumber(h[2]) >= tonumber(h[1]) then return {3, h[4]} end
return {0, claim(name, ARGV[3], ARGV[4])}
)lua";

// ARGV: P, name, token. 0 seated, 2 room gone, 12 unknown or expired token.
inline constexpr const char* kLuaConfirm = R"lua(
local name, token = ARGV[2], ARGV[3]
local pend = P .. 'pend:' .. name
local e = redis.call('HGET', pend, token)
if not e then return 12 end
if tonumber(e) <= nowms() then
  release(name, token)
  return 12
end
redis.call('HDEL', pend, token)
redis.call('ZREM', P .. 'expiry', name .. '|' .. token)
if redis.call('EXISTS', P .. 'room:' .. name) == 0 then return 2 end
return 0
)lua";

// ARGV: P, name, token.
inline constexpr const char* kLuaRelease = R"lua(
release(ARGV[2], ARGV[3])
return 0
)lua";

// ARGV: P, name. Unlists the room once no member is left.
inline constexpr const char* kLuaLeave = R"lua(
local name = ARGV[2]
local r = P .. 'room:' .. name
if redis.call('EXISTS', r) == 0 then return 0 end
local count = redis.call('HINCRBY', r, 'count', -1)
if count - redis.call('HLEN', P .. 'pend:' .. name) <= 0 then
  drop(name)
else
  index(name)
end
return 0
)lua";

// ARGV: P, name, open (0/1).
inline constexpr const char* kLuaSetOpen = R"lua(
local r = P .. 'room:' .. ARGV[2]
if redis.call('EXISTS', r) == 0 then return 0 end
redis.call('HSET', r, 'open', ARGV[3])
index(ARGV[2])
return 0
)lua";

// ARGV: P, name.
inline constexpr const char* kLuaRemove = R"lua(
drop(ARGV[2])
return 0
)lua";

// ARGV: P. Gives back up to 256 expired seats, and unlists up to 256 rooms of
// nodes without a lease, per call. {seats, rooms}.
inline constexpr const char* kLuaSweep = R"lua(
local n = 0
for _, m in ipairs(redis.call('ZRANGEBYSCORE', P .. 'expiry', '-inf', nowms(), 'LIMIT', 0, 256)) do
  local bar = string.find(m, '|', 1, true)
  if bar then release(string.sub(m, 1, bar - 1), string.sub(m, bar + 1)) end
  redis.call('ZREM', P .. 'expiry', m)
  n = n + 1
end
local left = 256
for _, node in ipairs(redis.call('SMEMBERS', P .. 'nodes')) do
  if left <= 0 then break end
  if redis.call('EXISTS', P .. 'lease:' .. node) == 0 then
    local rs = P .. 'rooms:' .. node
    for _, name in ipairs(redis.call('SRANDMEMBER', rs, left)) do
      if redis.call('HGET', P .. 'room:' .. name, 'node') == node then drop(name) end
      redis.call('SREM', rs, name)
      left = left - 1
    end
    if redis.call('SCARD', rs) == 0 then redis.call('SREM', P .. 'nodes', node) end
  end
end
return {n, 256 - left}
)lua";

// ARGV: P, node, process id, lease ms. 1 renewed; 0 taken anew, after
// unlisting whatever was listed under the node (its lease lapsed, or an
// earlier process under the same URL died), which the caller lists again.
inline constexpr const char* kLuaLease = R"lua(
local node = ARGV[2]
local key = P .. 'lease:' .. node
local held = redis.call('GET', key)
redis.call('SET', key, ARGV[3], 'PX', ARGV[4])
if held == ARGV[3] then return 1 end
local rs = P .. 'rooms:' .. node
for _, name in ipairs(redis.call('SMEMBERS', rs)) do
  if redis.call('HGET', P .. 'room:' .. name, 'node') == node then drop(name) end
end
redis.call('DEL', rs)
return 0
)lua";

// ARGV: P, name. The room's hash, or nothing when unlisted or its node is dead.
inline constexpr const char* kLuaFind = R"lua(
local r = P .. 'room:' .. ARGV[2]
local node = redis.call('HGET', r, 'node')
if not node or redis.call('EXISTS', P .. 'lease:' .. node) == 0 then return {} end
return redis.call('HGETALL', r)
)lua";
