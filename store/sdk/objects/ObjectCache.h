// The object listeners of the store, given to the database manager, which hands
// them to every database.
//
// - ObjectCacheImpl ("ZStore::CObjectCache"): keeps every object loaded while the
//   cache lives.
// - LoadListener ("ZStore::CLoadListener"): warns about objects loaded synchronously
//   on the task that made the listener on the main thread.
#pragma once

#include <vector>

#include "zstore/ObjectListener.h"
#include "zstore/Storable.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class ObjectCacheImpl final : public ZUtils::Implement<ObjectListener> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5FFEBE80-8586-11D9-9561-000BDB994A6C}");

    ZUtils::Result objectLoaded(Storable* entry) override;
    ZUtils::Result objectUnloaded(Storable*) override { return ZUtils::kSuccess; }

private:
    std::vector<ZUtils::Ptr<Storable>> mEntries;
};

class LoadListener final : public ZUtils::Implement<ObjectListener> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{83427956-7B88-11DE-99A0-001BFC65C205}");

    LoadListener();
    ZUtils::Result objectLoaded(Storable* entry) override;
    ZUtils::Result objectUnloaded(Storable*) override { return ZUtils::kSuccess; }

private:
    int mTask;
};

} // namespace ZStore
