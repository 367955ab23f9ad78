/*
 * Draws random numbers from two sources: the kernel's generator, and a seeded sequence held in one
 * atomic word. Floats are made from the bits of either.
 */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>

#include "zutils/LogSite.h"

#include "RandomGenerators.h"
#include "UtilsLog.h"

namespace ZUtils {

uint32_t random32()
{
    uint32_t value;
    uint8_t* out = reinterpret_cast<uint8_t*>(&value);
    size_t needed = sizeof value;
    while (needed > 0) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from where it stopped.
        ssize_t got = getrandom(out, needed, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Callers rely on these bits being unpredictable: never go on without them.
            raiseErrorf(kFailure, gUtilsCategory.id(), "Cannot read the random source: %s", strerror(errno));
            abort();
        }
        out += got;
        needed -= static_cast<size_t>(got);
    }
    return value;
}

float randomFloatFromBits(uint32_t x)
{
    // The fixed exponent leaves the 23 kept bits as the fraction: 0 gives 2.0 and returns 0,
    // 0x00400000 gives 3.0 and returns 0.5.
    uint32_t bits = (x & 0x007FFFFFu) | 0x40000000u; // a float in [2, 4)
    float value;
    memcpy(&value, &bits, sizeof value);
    return (value - 2.0f) * 0.5f;
}

uint32_t PseudoRandomGeneratorImpl::nextUInt32()
{
    uint32_t state = mState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        // A failed exchange reloads state, so next must be computed again inside the loop. From
        // state 0 the first draw is 1013904223.
        next = state * 1664525u + 1013904223u;
    } while (!mState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return next;
}

} // namespace ZUtils
