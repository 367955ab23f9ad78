// Random numbers.
//
// - random32(): 32 bits from the operating system's cryptographic random source.
// - "ZUtils::CPseudoRandomGenerator": one process-wide, reproducible sequence (a
//   linear congruential generator): every library draws from the same sequence,
//   and setSeed restarts it for all of them.
// - "ZUtils::CStrongRandomGenerator": the same interface over the cryptographic
//   source; setSeed does nothing.
//
//     ZUtils::CPseudoRandomGenerator random;
//     float angle = random->nextFloat() * 6.2831853f;   // [0, 1) * 2 pi
//
// The cryptographic source never hands out weak numbers: when the operating system
// cannot supply random bytes, the failure is raised and the process is aborted.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {

// 32 random bits from the cryptographic source.
uint32_t random32();

class RandomGenerator : public Unknown {
public:
    Z_INTERFACE(RandomGenerator, Unknown, "{16EB5BE6-39CD-11DB-8F00-000FEAE922AD}");

    virtual uint32_t nextUInt32() = 0;
    // A float in [0, 1).
    virtual float nextFloat() = 0;
    // Restarts the sequence from the seed (pseudo generator only).
    virtual void setSeed(uint32_t seed) = 0;
};

// The process-wide pseudo-random generator; a fresh process starts from state 0.
class CPseudoRandomGenerator : public Ptr<RandomGenerator> {
public:
    static constexpr UUID kCLSID = UUID::literal("{69DCC988-39CE-11DB-8F00-000FEAE922AD}");
    CPseudoRandomGenerator() : Ptr(kCLSID) {}
};

// The process-wide generator over the cryptographic source.
class CStrongRandomGenerator : public Ptr<RandomGenerator> {
public:
    static constexpr UUID kCLSID = UUID::literal("{69DCC989-39CE-11DB-8F00-000FEAE922AD}");
    CStrongRandomGenerator() : Ptr(kCLSID) {}
};

} // namespace ZUtils
