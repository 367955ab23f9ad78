// What both loaders share: the listeners and their notices, the stored object's ids,
// the steps of loading it, and the queueing of a load item on the background work queue.
#pragma once

#include <stdint.h>

#include <vector>

#include "StoredName.h"
#include "zattributes/ObjectRef.h"
#include "ztoolsmodes/Loadable.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

class LoadableBase : public ZUtils::Implement<Loadable, ZUtils::WorkQueueListener> {
public:
    ZUtils::Result addListener(LoadableListener* listener) override;
    ZUtils::Result removeListener(LoadableListener* listener) override;
    // The pending load is over; the listeners hear of its cancellation.
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

protected:
    ~LoadableBase() override;

    // Tells every listener, in the order added; the loader stays alive meanwhile.
    void notifyCompleted(ZUtils::Unknown* object, ZUtils::Result result);
    void notifyCancelled();
    // What getObject gives: the object with a reference added, or 1 and null when it is
    // not in memory.
    static ZUtils::Result handOut(ZUtils::Unknown* object, ZUtils::Unknown** out);

    // The named object when its database holds it in memory, else null.
    ZUtils::Result takeLoaded(const ZUtils::UUID& interfaceId, void** out);
    // The steps of load for the stored object, held in `held`: kFailure without an
    // object to load, 1 while a load is pending; the object at hand (in memory
    // already, or resolved at once) goes to `arrived` with whether it was in memory,
    // else the item that loads it is queued and its end comes to workCompleted.
    template <class I, class Arrived>
    ZUtils::Result loadStored(ZUtils::Ptr<I>& held, Arrived arrived)
    {
        if (mReference.oid() == 0 && !held)
            return ZUtils::kFailure;
        if (mPending)
            return 1;
        if (!held)
            takeLoaded(I::kIID, held.putVoid());
        if (held)
            return arrived(true);
        ZUtils::Ptr<ZUtils::WorkItem> item;
        ZUtils::Result result = mReference.resolve(held.putVoid(), I::kIID, item.put());
        if (ZUtils::failed(result))
            return result;
        if (held)
            return arrived(false);
        return item ? queue(item.get()) : ZUtils::kFailure;
    }
    // Queues the item ahead on the background queue with this loader as listener,
    // keeping its handle as the pending work.
    ZUtils::Result queue(ZUtils::WorkItem* item);
    // Cancels the pending work (its cancellation notice follows).
    void cancelPending();

    ObjectRef mReference;
    ZUtils::Ptr<ZUtils::WorkHandle> mPending;

private:
    std::vector<LoadableListener*> mListeners;
};

} // namespace ZScene
