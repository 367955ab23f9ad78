// The work-queue result collector class.
#pragma once

#include "zutils/Implement.h"
#include "zutils/WorkResultCollector.h"

namespace ZUtils {

class WorkQueueResultCollectorImpl : public Implement<WorkQueueResultCollector> {
public:
    void workCompleted(WorkQueue*, WorkHandle*, Result result) override { mResult = result; }
    // A cancellation leaves mResult as it was, so getResult gives kFailure unless a completion was
    // stored earlier.
    void workCancelled(WorkQueue*, WorkHandle*) override {}
    Result getResult() override { return mResult; }

private:
    // Starts as a failure so that work not yet completed never reads as done.
    Result mResult = kFailure;
};

} // namespace ZUtils
