// The random generator classes.
#pragma once

#include <atomic>

#include "zutils/Implement.h"
#include "zutils/Random.h"

namespace ZUtils {

// The float in [0, 1) made from the low 23 bits of x (granularity 2^-23).
float randomFloatFromBits(uint32_t x);

// A linear congruential generator: state := state * 1664525 + 1013904223 (mod 2^32),
// the new state being the number drawn. The state changes atomically, so callers on
// several threads each draw a distinct step of the sequence.
class PseudoRandomGeneratorImpl : public Implement<RandomGenerator> {
public:
    uint32_t nextUInt32() override;
    float nextFloat() override { return randomFloatFromBits(nextUInt32()); }
    void setSeed(uint32_t seed) override { mState.store(seed, std::memory_order_relaxed); }

private:
    std::atomic<uint32_t> mState{0};
};

class StrongRandomGeneratorImpl : public Implement<RandomGenerator> {
public:
    uint32_t nextUInt32() override { return random32(); }
    float nextFloat() override { return randomFloatFromBits(random32()); }
    void setSeed(uint32_t) override {}
};

} // namespace ZUtils
