// The developer's memory report: the instrumented allocator's live heap by allocation
// site, then what was allocated since the deltas were last reset ("Cumulatives"), and
// one step later what one frame allocated ("Frame deltas"), into a new
// "hvmemory_NNNN.txt" report file.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>

#include "zutils/InstrumentedAllocator.h"

namespace HV {

class MemoryReport {
public:
    MemoryReport() = default;
    ~MemoryReport();
    MemoryReport(const MemoryReport&) = delete;
    MemoryReport& operator=(const MemoryReport&) = delete;

    // One step of the request (0 none, 1 requested, 2 first part written), which the
    // report advances and finally clears. Nothing without an instrumented allocator.
    // What to tell the user once the report is written or could not be begun (see
    // reportNotice), else empty.
    std::string step(uint32_t& request, ZUtils::InstrumentedAllocator* heap);

private:
    bool begin(ZUtils::InstrumentedAllocator* heap);
    void finish();

    FILE* mStream = nullptr;
    std::string mPath;
    float mSavedInterval = 0.0f;
};

} // namespace HV
