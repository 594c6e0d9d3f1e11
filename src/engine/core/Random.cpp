/*
 * Expands a 64-bit seed into four 32-bit state words and steps them to draw numbers. Integer and
 * float ranges are both derived from the raw 32-bit draw, so every draw moves the same state and
 * call order affects later results.
 */
#include "engine/core/Random.h"

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
    uint64_t s = seed;
    uint64_t a = splitmix64(s);
    uint64_t b = splitmix64(s);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would stay zero forever, since the step only shifts, rotates and xors it.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

// xoshiro128**
uint32_t Random::nextU32() {
    const uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

int Random::rangeInt(int min, int max) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased for every span.
    uint64_t m = static_cast<uint64_t>(nextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    // The high word of m is the result; the low word decides rejection. For span 6 the threshold
    // is 2^32 mod 6 = 4, so low words 0 to 3 are redrawn. The threshold is below span, so the
    // outer test skips the division in other cases.
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(nextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::value01() {
    // 24 bits spread over [0, 1] inclusive.
    return static_cast<float>(nextU32() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::rangeFloat(float min, float max) { return min + (max - min) * value01(); }

Random& Random::global() {
    static Random instance;
    return instance;
}
