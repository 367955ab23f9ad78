// The clock side of time-based identifiers: 60-bit timestamps that never repeat
// within a process, and the choice of the clock sequence against the last
// identifier remembered on the machine.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace ZUtils {

// Timestamps in 100-nanosecond intervals since 1582-10-15 00:00 UTC, kept to 60 bits.
class UUIDTimestamps {
public:
    static constexpr uint64_t kMask = (uint64_t(1) << 60) - 1;
    // How far issued timestamps may run ahead of the clock: one clock reading
    // yields at most this many timestamps beyond the reading itself.
    static constexpr uint64_t kMaxAhead = 1000;

    using Clock = uint64_t (*)();
    explicit UUIDTimestamps(Clock clock) : mClock(clock) {}

    // The next timestamp: the clock reading when it is beyond every timestamp
    // issued so far, else one more than the last issued (at most kMaxAhead ahead of
    // the clock; beyond that the clock is read again until it moves). A clock set
    // back starts over from its reading.
    uint64_t next();

    // The current time of the system clock.
    static uint64_t systemClock();

private:
    Clock mClock;
    uint64_t mLastReading = 0;
    uint64_t mLastIssued = 0;
};

// The 60-bit timestamp of a time-based identifier.
uint64_t timestampOf(const UUID& id);

// The clock sequence (variant bits included) that continues after `last`, the last
// identifier remembered on the machine, for identifiers made now with `node`: kept
// when `last` has the same node and an older timestamp, stepped by one when its
// timestamp is not older (the clock was set back). False when the node differs and
// a fresh random clock sequence is needed.
bool continueClockSequence(const UUID& last, uint64_t now, const uint8_t (&node)[6], uint8_t& high, uint8_t& low);

} // namespace ZUtils
