/*
 * Keeps work items in a list of handles and runs them when runAll is called, not when they are
 * submitted. Both submit methods go through insert, which places an item by its reference. runAll
 * marks each processed handle done but keeps it in mQueued until nothing waits, so a finished item
 * can still serve as a reference.
 */
#include "XMLDatabaseLoaderQueue.h"

#include <algorithm>

#include "zutils/Allocator.h"

namespace ZStore {

// A queued item.
class XMLLoaderQueue::Handle final : public ZUtils::Implement<ZUtils::WorkHandle> {
public:
    explicit Handle(ZUtils::WorkItem* item) : item(item) {}
    ZUtils::Result getWorkItem(ZUtils::WorkItem** out) override
    {
        *out = item.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    bool isDone() override { return done; }

    ZUtils::Ptr<ZUtils::WorkItem> item;
    bool done = false;
};

ZUtils::Result XMLLoaderQueue::insert(ZUtils::WorkItem* item, ZUtils::WorkHandle* reference, bool before,
                                      ZUtils::WorkHandle** out)
{
    ZUtils::Ptr<ZUtils::WorkHandle> handle = ZUtils::make<Handle>(item);
    // A null reference, or one not in the queue, matches nothing and leaves the front or the end.
    // With A, B queued, C placed after A or before B gives A, C, B.
    auto at = std::find_if(mQueued.begin(), mQueued.end(), [reference](const ZUtils::Ptr<ZUtils::WorkHandle>& queued) {
        return reference && queued.get() == reference;
    });
    if (at == mQueued.end())
        at = before ? mQueued.begin() : mQueued.end();
    else if (!before)
        ++at;
    mQueued.insert(at, handle);
    if (out) {
        handle->addRef();
        *out = handle.get();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result XMLLoaderQueue::submitAfter(ZUtils::WorkItem* item, ZUtils::WorkHandle* reference,
                                           ZUtils::WorkHandle** out, ZUtils::WorkQueueListener*)
{
    return insert(item, reference, true, out);
}

ZUtils::Result XMLLoaderQueue::submit(ZUtils::WorkItem* item, ZUtils::WorkHandle* reference, ZUtils::WorkHandle** out,
                                      ZUtils::WorkQueueListener*)
{
    return insert(item, reference, false, out);
}

ZUtils::Result XMLLoaderQueue::runAll()
{
    // Items may queue further items while they run (anywhere in the queue): each
    // pass runs what was waiting when it began, until nothing waits.
    for (;;) {
        // A copy, since an item that calls insert may move the storage of mQueued during the pass.
        std::vector<ZUtils::Ptr<ZUtils::WorkHandle>> waiting;
        for (const auto& handle : mQueued) {
            if (!static_cast<Handle*>(handle.get())->done)
                waiting.push_back(handle);
        }
        if (waiting.empty())
            break;
        for (const auto& handle : waiting) {
            Handle* queued = static_cast<Handle*>(handle.get());
            ZUtils::Result result = queued->item->process(nullptr, nullptr);
            // The failed item is not marked done, so a later runAll tries it again and skips the
            // finished ones.
            if (ZUtils::failed(result))
                return result;
            queued->done = true;
        }
    }
    mQueued.clear();
    return ZUtils::kSuccess;
}

} // namespace ZStore
