// The loaders' listeners, the look-up of the stored object and the background queue.
#include "LoadableBase.h"

#include <algorithm>

#include "zstore/Database.h"

namespace ZScene {

LoadableBase::~LoadableBase()
{
    if (mPending) {
        ZUtils::CBackgroundWorkQueue queue;
        if (queue)
            queue->cancel(mPending.get());
    }
}

// Listeners are kept as plain pointers with no reference taken, so each must be removed before it
// is destroyed. Null and a listener already in the list are refused, which keeps every notice to
// one call per listener.
ZUtils::Result LoadableBase::addListener(LoadableListener* listener)
{
    if (!listener || std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
        return ZUtils::kFailure;
    mListeners.push_back(listener);
    return ZUtils::kSuccess;
}

ZUtils::Result LoadableBase::removeListener(LoadableListener* listener)
{
    auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found == mListeners.end())
        return ZUtils::kFailure;
    mListeners.erase(found);
    return ZUtils::kSuccess;
}

void LoadableBase::notifyCompleted(ZUtils::Unknown* object, ZUtils::Result result)
{
    // The extra reference keeps this loader alive if a listener drops the last other one. The loop
    // runs over a copy, so listeners may add or remove themselves inside the call; one removed
    // meanwhile still gets this notice.
    ZUtils::Ptr<Loadable> self(this);
    const std::vector<LoadableListener*> listeners = mListeners;
    for (LoadableListener* listener : listeners)
        listener->loadCompleted(this, object, result);
}

void LoadableBase::notifyCancelled()
{
    ZUtils::Ptr<Loadable> self(this);
    const std::vector<LoadableListener*> listeners = mListeners;
    for (LoadableListener* listener : listeners)
        listener->loadCancelled(this);
}

void LoadableBase::workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    // Cleared before the notice, so that a listener calling load again from loadCancelled is not
    // turned away by the pending check in loadStored.
    mPending = nullptr;
    notifyCancelled();
}

ZUtils::Result LoadableBase::handOut(ZUtils::Unknown* object, ZUtils::Unknown** out)
{
    *out = object;
    if (!object)
        return ZUtils::kFalse;
    object->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result LoadableBase::takeLoaded(const ZUtils::UUID& interfaceId, void** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZStore::Database> database;
    // Asking isLoaded first keeps this a pure look-up: an object not yet in memory is left for
    // loadStored to resolve.
    if (mReference.oid() == 0 || ZUtils::failed(mReference.getDatabase(database.put())) || !database ||
        !database->isLoaded(mReference.oid()))
        return ZUtils::kFailure;
    return database->getObject(mReference.oid(), interfaceId, out);
}

ZUtils::Result LoadableBase::queue(ZUtils::WorkItem* item)
{
    ZUtils::CBackgroundWorkQueue queue;
    if (!queue)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZUtils::WorkHandle> handle;
    ZUtils::Result result = queue->submitAfter(item, nullptr, handle.put(), this);
    // A queue that ran the item before returning has told this loader already.
    if (result == ZUtils::kSuccess)
        mPending = handle;
    return result;
}

void LoadableBase::cancelPending()
{
    if (!mPending)
        return;
    // The handle stays in mPending here; workCancelled clears it when the queue reports the
    // cancellation.
    ZUtils::CBackgroundWorkQueue queue;
    if (queue)
        queue->cancel(mPending.get());
}

} // namespace ZScene
