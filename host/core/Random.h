// Random: the one seeded random source, with integer and float ranges.
#pragma once

#include <cstdint>

namespace host {

// The one seeded random source. The generator is our own (xoshiro128** seeded through
// splitmix64), so a seed gives the same numbers with every compiler and standard library.
class Random {
  public:
    explicit Random(uint64_t seed = 0);

    void Seed(uint64_t seed);

    uint32_t NextU32();

    // Uniform in [minInclusive, maxExclusive), without modulo bias. When max <= min, returns min
    // without consuming a draw.
    int Range(int minInclusive, int maxExclusive);

    // Uniform in [minInclusive, maxInclusive]; both bounds can come out. When max <= min, returns
    // min without consuming a draw.
    float Range(float minInclusive, float maxInclusive);

  private:
    uint32_t state_[4];
};

}  // namespace host
