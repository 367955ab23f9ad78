/*
 * Turns a reference into an object before returning, and marks stored objects as modified.
 * resolveNow asks the reference first; if that yields a loader in place of the object, runLoader
 * sees the loader through and the object is checked again.
 */
#include "zscenehelp/ResolveNow.h"

#include "zio/Persistent.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"
#include "zutils/WorkResultCollector.h"

namespace ZScene {

namespace {

// Runs the loader on the background work queue and waits for it; on the queue's own
// task, which cannot wait for its own work, runs it here.
ZUtils::Result runLoader(ZUtils::WorkItem* loader)
{
    ZUtils::CWorkQueueResultCollector collector;
    ZUtils::CBackgroundWorkQueue queue;
    if (!collector || !queue)
        return ZUtils::lastError();
    ZUtils::Ptr<ZUtils::WorkHandle> entry;
    ZUtils::Result result = queue->submitAfter(loader, nullptr, entry.put(), collector.get());
    if (ZUtils::failed(result))
        return result;
    // A success code other than kSuccess is not waited on; the collector has the result.
    if (result != ZUtils::kSuccess)
        return collector->getResult();
    result = queue->wait(entry.get());
    if (result == ZUtils::kWorkRequeue) {
        result = loader->process(nullptr, nullptr);
        // The loader has just run here, so its queued entry is withdrawn to keep it from running
        // again.
        queue->cancel(entry.get());
        return result;
    }
    if (ZUtils::failed(result))
        return result;
    return collector->getResult();
}

} // namespace

ZUtils::Result resolveNow(const ObjectRef& reference, const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZUtils::WorkItem> loader;
    // The loader delivers through this variable's address, so it has to stay in place until
    // runLoader returns.
    void* object = nullptr;
    ZUtils::Result result = reference.resolve(&object, iid, loader.put());
    if (ZUtils::failed(result))
        return result;
    if (!object && loader)
        result = runLoader(loader.get());
    if (ZUtils::failed(result)) {
        // An object that came along with a failure still carries a reference.
        if (object)
            static_cast<ZUtils::Unknown*>(object)->release();
        return result;
    }
    if (!object)
        return ZUtils::kFailure;
    *out = object;
    return ZUtils::kSuccess;
}

// Null and objects that are not Storable are passed over, so callers need not check.
void markModified(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (object && ZUtils::succeeded(stored.query(object)))
        stored->setModified(true);
}

} // namespace ZScene
