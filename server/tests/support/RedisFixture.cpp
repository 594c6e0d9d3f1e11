/*
 * Gives tests one shared redis-server and small ways to reset and inspect it. The first call to
 * get starts the process, waits up to 5 seconds for its port and records a reason in failure if
 * that does not work; later calls return the same result. flush and query each open a short
 * connection of their own, so no connection state carries over between tests.
 */
#include "RedisFixture.h"

#include <hiredis/hiredis.h>
#include <unistd.h>

#include <filesystem>

namespace {
const char* kRedisServer = "/usr/bin/redis-server";
std::string failure;
}  // namespace

TestRedis* TestRedis::get() {
    static std::unique_ptr<TestRedis> instance;
    static bool tried = false;
    // A failed start is not tried again, so the tests that follow get null at once instead of
    // waiting.
    if (tried) return instance.get();
    tried = true;
    if (access(kRedisServer, X_OK) != 0) {
        failure = "redis-server is not installed (scripts/install-deps.sh installs it)";
        return nullptr;
    }
    auto r = std::unique_ptr<TestRedis>(new TestRedis());
    r->port_ = freeLoopbackPort();
    r->dir_ = makeTempDir("luminata-redis");
    r->process_ = std::make_unique<ChildProcess>(
        kRedisServer, std::vector<std::string>{"--port", std::to_string(r->port_), "--bind", "127.0.0.1",
                                               "--dir", r->dir_, "--save", "", "--appendonly", "no",
                                               "--daemonize", "no", "--loglevel", "warning"});
    if (!waitForPort(r->port_, 5000)) {
        failure = "redis-server did not start";
        // Leaving here destroys r, which stops the process and removes its folder.
        return nullptr;
    }
    instance = std::move(r);
    return instance.get();
}

const char* TestRedis::missingReason() { return failure.c_str(); }

void TestRedis::flush() {
    timeval t{1, 0};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port_, t);
    if (c && !c->err) freeReplyObject(redisCommand(c, "FLUSHALL"));
    if (c) redisFree(c);
}

std::vector<std::string> TestRedis::query(const std::vector<std::string>& argv) {
    std::vector<std::string> out;
    std::vector<const char*> ptrs;
    std::vector<size_t> lens;
    for (const auto& a : argv) {
        // Lengths go along with the pointers, so arguments may hold spaces or zero bytes.
        ptrs.push_back(a.data());
        lens.push_back(a.size());
    }
    timeval t{1, 0};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port_, t);
    if (c && !c->err) {
        auto* r = static_cast<redisReply*>(
            redisCommandArgv(c, static_cast<int>(argv.size()), ptrs.data(), lens.data()));
        if (r && r->type == REDIS_REPLY_ARRAY)
            for (size_t i = 0; i < r->elements; ++i)
                if (r->element[i]->type == REDIS_REPLY_STRING) out.emplace_back(r->element[i]->str, r->element[i]->len);
        if (r) freeReplyObject(r);
    }
    if (c) redisFree(c);
    return out;
}

TestRedis::~TestRedis() {
    // The process is stopped before its folder is deleted, so it cannot write there meanwhile; the
    // error_code overload reports a failed deletion without throwing from the destructor.
    if (process_) process_->stop();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}
