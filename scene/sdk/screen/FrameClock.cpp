/*
 * Backs the frame loop's clocks and waits with the engine system library, through one object
 * without state that is built on first use and shared by all callers.
 */
#include "FrameClock.h"

#include "zsys23.h"

namespace ZScene {

namespace {

class SystemFrameClock final : public FrameClock {
public:
    ZUtils::Time taskTime() override { return ZUtils::Time(ZIF_CurrentTaskTimeCoop(), ZIF_ZeroBasedTimeFrequency()); }
    ZUtils::Time wallTime() override { return ZUtils::Time::now(); }
    void suspendFor(double seconds) override { ZIF_SuspendFor(seconds); }
    void yield() override { ZIF_YieldCoop(); }
};

} // namespace

FrameClock& systemFrameClock()
{
    static SystemFrameClock clock;
    return clock;
}

} // namespace ZScene
