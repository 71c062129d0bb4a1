// The seeded generator (xoshiro128** seeded through splitmix64) and its ranges (Random.h).
#include "host/core/Random.h"

namespace host {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever yield zeros.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span can exceed INT_MAX, so work in unsigned arithmetic.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) -
                                                static_cast<int64_t>(minInclusive));
    // Draws below `threshold` would make the low results more likely; throw them away.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r;
    do {
        r = NextU32();
    } while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    // 24 bits spread over [0, 1] with both ends reachable. Doubles keep a span such as
    // -FLT_MAX..FLT_MAX finite, and the clamp guards the final rounding.
    const double t = static_cast<double>(NextU32() >> 8) / 16777215.0;
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    float result = static_cast<float>(value);
    if (result > maxInclusive) result = maxInclusive;
    if (result < minInclusive) result = minInclusive;
    return result;
}

}  // namespace host
