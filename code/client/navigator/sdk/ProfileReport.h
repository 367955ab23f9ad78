// The developer's profile report: a capture of the profiler over ten frames, written as
// an HTML page into a new "hvprofile_NNNN.html" report file: the roots and the called
// sections with their shares of the capture, one block per section with its cost
// breakdown and its callers, and the sections never called.
#pragma once

#include <stdint.h>

#include <string>

#include "navigator/Profiler.h"

namespace HV {

class ProfileReport {
public:
    // One step of the request (0 none, 1 requested, 2 capturing), which the report
    // advances and finally clears: the first step starts the capture, the eleventh
    // writes the page. What to tell the user once the page is written or could not
    // be (see reportNotice), else empty.
    std::string step(uint32_t& request, Profiler* profiler);

private:
    // The page's path; empty when it could not be written.
    std::string write(Profiler* profiler);

    int32_t mCountdown = 0;
};

} // namespace HV
