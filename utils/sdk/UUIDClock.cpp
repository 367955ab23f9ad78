/*
 * Supplies the timestamps and clock sequence for time-based identifiers. next keeps its state
 * without a lock, so callers on several threads must serialise it.
 */
#include "UUIDClock.h"

#include <string.h>
#include <time.h>

namespace ZUtils {

// 100-nanosecond intervals from 1582-10-15 to 1970-01-01.
static constexpr uint64_t kGregorianToUnix = 0x01B21DD213814000ull;

uint64_t UUIDTimestamps::systemClock()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // One second is 10000000 ticks; nanoseconds below a full 100 are dropped.
    uint64_t ticks = static_cast<uint64_t>(now.tv_sec) * 10000000u + static_cast<uint64_t>(now.tv_nsec) / 100u;
    return ticks + kGregorianToUnix;
}

uint64_t UUIDTimestamps::next()
{
    for (;;) {
        uint64_t reading = mClock() & kMask;
        // With readings 500, 500, 501 the results are 500, 501, 502. A following reading of 400 is
        // below the last reading, so 400 is issued.
        if (reading < mLastReading || reading > mLastIssued) {
            mLastReading = reading;
            mLastIssued = reading;
            return reading;
        }
        mLastReading = reading;
        if (mLastIssued - reading < kMaxAhead)
            return ++mLastIssued;
    }
}

uint64_t timestampOf(const UUID& id)
{
    return (static_cast<uint64_t>(id.data3 & 0x0FFF) << 48) | (static_cast<uint64_t>(id.data2) << 32) | id.data1;
}

bool continueClockSequence(const UUID& last, uint64_t now, const uint8_t (&node)[6], uint8_t& high, uint8_t& low)
{
    if (memcmp(last.data4 + 2, node, 6) != 0)
        return false;
    high = last.data4[0];
    low = last.data4[1];
    if (timestampOf(last) >= now) {
        // The low byte carries into the high one: 0x80 0xFF becomes 0x81 0x00. Masking then
        // restores the variant bits, so 0xBF 0xFF wraps to 0x80 0x00.
        if (low == 0xFF)
            ++high;
        ++low;
        high = static_cast<uint8_t>((high & 0x3F) | 0x80);
    }
    return true;
}

} // namespace ZUtils
