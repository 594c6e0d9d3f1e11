#pragma once

// The Lua side of RedisDirectory. ARGV[1] is the key prefix P. Keys:
//   P room:<name>     hash: node, max, count (members + pending), open, seq, lk (lobby keys, comma-separated), p:<key>
//   P pend:<name>     hash: seat token -> expiry (ms, Redis clock)
//   P expiry          zset: "<name>|<token>" by expiry, for the sweep
//   P avail           zset: rooms with a free seat and open, by creation order
//   P avail:<k>=<v>   the same per lobby property value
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
  local pend = P .. 'pend:' .. name
  local toks = redis.call('HKEYS', pend)
  for _, t in ipairs(toks) do redis.call('ZREM', P .. 'expiry', name .. '|' .. t) end
  redis.call('DEL', pend, P .. 'room:' .. name)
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

// ARGV: P, name, node, max, open, lobby keys, then key, value pairs. 1 created, 0 taken.
inline constexpr const char* kLuaCreate = R"lua(
local name = ARGV[2]
local r = P .. 'room:' .. name
if redis.call('EXISTS', r) == 1 then return 0 end
local seq = redis.call('INCR', P .. 'seq')
redis.call('HSET', r, 'node', ARGV[3], 'max', ARGV[4], 'count', 1, 'open', ARGV[5], 'seq', seq, 'lk', ARGV[6])
for i = 7, #ARGV - 1, 2 do redis.call('HSET', r, 'p:' .. ARGV[i], ARGV[i + 1]) end
index(name)
return 1
)lua";

// ARGV: P, max (0 any), token, ttl, then filter key, value pairs. {name, node} or false.
// Looks at the 64 oldest candidates of the first filter's index.
inline constexpr const char* kLuaClaimRandom = R"lua(
local max = tonumber(ARGV[2])
local z = P .. 'avail'
if #ARGV >= 6 then z = P .. 'avail:' .. ARGV[5] .. '=' .. ARGV[6] end
for _, name in ipairs(redis.call('ZRANGE', z, 0, 63)) do
  local r = P .. 'room:' .. name
  local h = redis.call('HMGET', r, 'max', 'count', 'open', 'lk')
  local ok = h[1] and h[3] == '1' and tonumber(h[2]) < tonumber(h[1]) and (max == 0 or tonumber(h[1]) == max)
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
return false
)lua";

// ARGV: P, name, token, ttl. {code, node}: 0 claimed, 2 not found, 3 full, 4 closed.
inline constexpr const char* kLuaClaimByName = R"lua(
local name = ARGV[2]
local r = P .. 'room:' .. name
local h = redis.call('HMGET', r, 'max', 'count', 'open', 'node')
if not h[1] then return {2, ''} end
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

// ARGV: P. Gives back up to 256 expired seats per call.
inline constexpr const char* kLuaSweep = R"lua(
local n = 0
for _, m in ipairs(redis.call('ZRANGEBYSCORE', P .. 'expiry', '-inf', nowms(), 'LIMIT', 0, 256)) do
  local bar = string.find(m, '|', 1, true)
  if bar then release(string.sub(m, 1, bar - 1), string.sub(m, bar + 1)) end
  redis.call('ZREM', P .. 'expiry', m)
  n = n + 1
end
return n
)lua";


