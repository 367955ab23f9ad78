// "ZStore::XMLLoaderQueue": the work queue the XML database hands its object loaders
// while it reads a document. It has no task: the follow-up work of the loaders (the
// objects that references reach, post-load calls of embedded objects) is collected
// and run, in queue order, once the whole document has been read.
#pragma once

#include <stdint.h>

#include <vector>

#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

class XMLLoaderQueue final : public ZUtils::Implement<ZUtils::WorkQueue> {
public:
    // Before the reference item, or at the front.
    ZUtils::Result submitAfter(ZUtils::WorkItem* item, ZUtils::WorkHandle* reference, ZUtils::WorkHandle** out,
                               ZUtils::WorkQueueListener* listener) override;
    // After the reference item, or at the end.
    ZUtils::Result submit(ZUtils::WorkItem* item, ZUtils::WorkHandle* reference, ZUtils::WorkHandle** out,
                          ZUtils::WorkQueueListener* listener) override;
    ZUtils::Result setParent(ZUtils::WorkHandle*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancel(ZUtils::WorkHandle*) override { return ZUtils::kNotImplemented; }
    bool isReady(ZUtils::WorkHandle*) override { return false; }
    ZUtils::Result wait(ZUtils::WorkHandle*) override { return ZUtils::kNotImplemented; }
    uint32_t count() override { return static_cast<uint32_t>(mQueued.size()); }
    ZUtils::Result raisePriority() override { return ZUtils::kNotImplemented; }
    ZUtils::Result restorePriority() override { return ZUtils::kNotImplemented; }
    ZUtils::Result shutdown() override { return ZUtils::kNotImplemented; }

    // Processes the queued items in order, those queued meanwhile included; stops at
    // the first failure (the rest stay queued), else empties the queue.
    ZUtils::Result runAll();

private:
    class Handle;

    ZUtils::Result insert(ZUtils::WorkItem* item, ZUtils::WorkHandle* reference, bool before, ZUtils::WorkHandle** out);

    std::vector<ZUtils::Ptr<ZUtils::WorkHandle>> mQueued;
};

} // namespace ZStore
