/*
 * Reads the local time from the system and keeps one process-wide clock in a shared slot, built as
 * a system clock on first use.
 */
#include "engine/core/Clock.h"

#include <ctime>

LocalDateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {
std::unique_ptr<Clock>& slot() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}
}  // namespace

Clock& Clock::global() { return *slot(); }

void Clock::setGlobal(std::unique_ptr<Clock> clock) {
    slot() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}
