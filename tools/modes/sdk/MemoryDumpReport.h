// The viewer's memory report, written over two ticks after a request: on the first
// the heap's totals and its allocation sites, then the sites' counts gathered since
// tracking last started; on the second the sites' counts of that one frame.
#pragma once

#include <stdint.h>

#include "zutils/InstrumentedAllocator.h"
#include "zutils/Logger.h"

namespace ZScene {

class MemoryDumpReport {
public:
    enum State : uint32_t { kIdle = 0, kRequested = 1, kFrameDeltasPending = 2 };

    // A request while a report is under way is ignored.
    void request()
    {
        if (mState == kIdle)
            mState = kRequested;
    }
    uint32_t state() const { return mState; }

    // One tick's part of the report. Without a heap, or when a capture fails or is
    // empty, nothing more is written and the part is tried again at the next tick.
    void step(ZUtils::InstrumentedAllocator* heap, ZUtils::Logger* output);

private:
    uint32_t mState = kIdle;
};

} // namespace ZScene
