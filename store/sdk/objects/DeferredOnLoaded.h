// "ZStore::DeferredOnLoaded": the post-load call of an embedded object, run as a
// work item after the work that its loader waits for.
#pragma once

#include "PostLoad.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

class DeferredOnLoaded final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    explicit DeferredOnLoaded(ZIO::Persistent* object) : mObject(object) {}

    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry) override
    {
        callOnLoaded(mObject.get(), queue, workEntry);
        return ZUtils::kSuccess;
    }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZIO::Persistent> mObject;
};

} // namespace ZStore
