// Clocks, the environment and the allocator hook.
#include "zsys23.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr uint64_t kNanosecondsPerSecond = 1000000000ull;
// Seconds from the NTP epoch (1900-01-01) to the Unix epoch (1970-01-01).
constexpr uint64_t kNtpEpochOffset = 2208988800ull;

uint64_t monotonicNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * kNanosecondsPerSecond + uint64_t(now.tv_nsec);
}

// The zero point of the zero-based clock: the moment the library was loaded.
const uint64_t theZeroPoint = monotonicNanoseconds();

} // namespace

extern "C" {

uint64_t ZIF_ZeroBasedTimeUInt64(void)
{
    return monotonicNanoseconds() - theZeroPoint;
}

uint64_t ZIF_ZeroBasedTimeFrequency(void)
{
    return kNanosecondsPerSecond;
}

double ZIF_ZeroBasedTime(void)
{
    return double(ZIF_ZeroBasedTimeUInt64()) / double(kNanosecondsPerSecond);
}

uint64_t ZIF_CurrentTaskTimeCoop(void)
{
    return ZIF_ZeroBasedTimeUInt64();
}

double ZIF_CurrentTime(void)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / double(kNanosecondsPerSecond);
}

uint64_t ZIF_CurrentTimeNTP(void)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const uint64_t seconds = uint64_t(now.tv_sec) + kNtpEpochOffset;
    const uint64_t fraction = (uint64_t(now.tv_nsec) << 32) / kNanosecondsPerSecond;
    return (seconds << 32) | (fraction & 0xFFFFFFFFull);
}

void ZIF_GetEnvironment(const char* name, const char** text)
{
    if (text)
        *text = name ? std::getenv(name) : nullptr;
}

void ZIF_SetAllocator(ZUtils::Allocator*)
{
    // The library's own records are a few fixed-size bookkeeping blocks and fiber
    // stacks mapped directly from the system; nothing here needs the process allocator.
}

} // extern "C"
