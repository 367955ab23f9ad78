// A work-queue listener that remembers how the work it is told about ended:
//
//     ZUtils::CWorkQueueResultCollector result;     // a new collector
//     queue->submit(item, nullptr, handle.put(), result.get());
//     queue->wait(handle.get());
//     if (ZUtils::failed(result->getResult())) ...
//
// It reads kFailure until a completion is reported; every completion overwrites the
// result, and a cancellation leaves it as it was.
#pragma once

#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZUtils {

class WorkQueueResultCollector : public WorkQueueListener {
public:
    Z_INTERFACE(WorkQueueResultCollector, WorkQueueListener, "{3B4B3BBA-097E-11DE-8658-001BFC65C205}");

    virtual Result getResult() = 0;
};

// A new result collector.
class CWorkQueueResultCollector : public Ptr<WorkQueueResultCollector> {
public:
    static constexpr UUID kCLSID = UUID::literal("{3B4B3BBB-097E-11DE-8658-001BFC65C205}");
    CWorkQueueResultCollector() : Ptr(kCLSID) {}
};

} // namespace ZUtils
