// The navigator's profiler (HV::CProfiler): a capture times the frames from its start
// until the report is written. This build times no named code sections, so the profile
// report holds the capture's time and frame rate and no sections.
#pragma once

#include <chrono>

#include "navigator/Profiler.h"
#include "zutils/Implement.h"

namespace HV {

class FrameProfiler final : public ZUtils::Implement<Profiler> {
public:
    ZUtils::Result startCapture() override;
    double getCaptureTime() override;
    uint32_t getSectionCount() override { return 0; }
    ZUtils::Result getSectionId(uint32_t, uint32_t&) override { return ZUtils::kFailure; }
    ZUtils::Result getSection(uint32_t, ProfileSection**) override { return ZUtils::kFailure; }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

} // namespace HV
