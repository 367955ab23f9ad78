// The profiler service of the engine's developer builds: it times named code sections
// and, once a capture is started, gathers per section its calls, its total time and its
// own time, and the calls between sections. Made by class id; the navigator library
// installs one that times the capture's frames (this build times no named sections).
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

// A call between two sections as seen from one of them: the time spent (seconds), the
// number of calls, and the other section's identifier.
struct ProfileLink {
    double time = 0.0;
    uint32_t count = 0;
    uint32_t section = 0;
};

class ProfileSection : public ZUtils::Unknown {
public:
    Z_INTERFACE(ProfileSection, ZUtils::Unknown, "{AC08345E-3C20-40EA-9950-E5DAA552B889}");

    virtual uint32_t getId() = 0;
    virtual const char* getName() = 0;
    // Whether it is a root of the capture (called from no other section).
    virtual bool isRoot() = 0;
    virtual uint32_t getCallCount() = 0;
    // Seconds, with and without the sections it calls.
    virtual double getTotalTime() = 0;
    virtual double getSelfTime() = 0;
    // The sections that call it and those it calls; kFailure past the count.
    virtual uint32_t getCallerCount() = 0;
    virtual ZUtils::Result getCaller(uint32_t index, ProfileLink& out) = 0;
    virtual uint32_t getCalleeCount() = 0;
    virtual ZUtils::Result getCallee(uint32_t index, ProfileLink& out) = 0;
};

class Profiler : public ZUtils::Unknown {
public:
    Z_INTERFACE(Profiler, ZUtils::Unknown, "{D6212246-4667-11DC-9900-0019D1030FFD}");

    // Starts gathering a new capture.
    virtual ZUtils::Result startCapture() = 0;
    // The capture's total time in seconds.
    virtual double getCaptureTime() = 0;
    // The sections' identifiers in the profiler's order; kFailure past the count.
    virtual uint32_t getSectionCount() = 0;
    virtual ZUtils::Result getSectionId(uint32_t index, uint32_t& out) = 0;
    virtual ZUtils::Result getSection(uint32_t id, ProfileSection** out) = 0;
};

inline constexpr ZUtils::UUID kProfilerClass = ZUtils::UUID::literal("{D6212248-4667-11DC-9900-0019D1030FFD}");

} // namespace HV
