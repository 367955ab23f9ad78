// "ZStore::DeferredQI": the load work item of an object that is loaded already; it
// only asks the entry for the interface when it runs.
#pragma once

#include "DBObject.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

class DeferredQI final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    // The interface is stored through `destination` when the item runs.
    DeferredQI(DBObject* entry, const ZUtils::UUID& interfaceId, void** destination)
        : mEntry(entry), mInterfaceId(interfaceId), mDestination(destination)
    {}

    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override
    {
        return mEntry->queryInterface(mInterfaceId, mDestination);
    }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<DBObject> mEntry;
    ZUtils::UUID mInterfaceId;
    void** mDestination;
};

} // namespace ZStore
