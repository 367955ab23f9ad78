// The clocks and waits of the frame loop: the cooperative task clock, the wall clock,
// and the suspend and yield of the pacing step. The Screen uses the system's; tests
// give it one of their own to drive the loop exactly.
#pragma once

#include "zutils/Time.h"

namespace ZScene {

class FrameClock {
public:
    virtual ~FrameClock() = default;

    // The calling cooperative task's clock.
    virtual ZUtils::Time taskTime() = 0;
    virtual ZUtils::Time wallTime() = 0;
    // Suspends the calling task for the seconds.
    virtual void suspendFor(double seconds) = 0;
    // Lets the other cooperative tasks run.
    virtual void yield() = 0;
};

// The engine system library's clocks and waits.
FrameClock& systemFrameClock();

} // namespace ZScene
