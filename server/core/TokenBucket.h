/*
 * Refills lazily inside take() from the time passed since the previous call, so no timer is
 * needed.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// Messages per second with a burst allowance; time in milliseconds.
class TokenBucket {
public:
    TokenBucket(double perSecond, double burst) : rate_(perSecond / 1000.0), burst_(burst), tokens_(burst) {}

    bool take(int64_t nowMs) {
        if (last_ >= 0 && nowMs > last_) tokens_ = std::min(burst_, tokens_ + (nowMs - last_) * rate_);
        // Never moves back, so an earlier time cannot earn the same interval twice.
        last_ = std::max(last_, nowMs);
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

private:
    double rate_, burst_, tokens_;
    int64_t last_ = -1;
};
