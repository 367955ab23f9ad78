/*
 * Times a capture as the seconds on the steady clock since its last start, or since construction
 * before one.
 */
#include "FrameProfiler.h"

namespace HV {

ZUtils::Result FrameProfiler::startCapture()
{
    mStart = std::chrono::steady_clock::now();
    return ZUtils::kSuccess;
}

double FrameProfiler::getCaptureTime()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
}

} // namespace HV
