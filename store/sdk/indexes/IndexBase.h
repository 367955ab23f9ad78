// What the store's name indexes answer alike, on top of `Base` (an Implement or
// ImplementAggregatable of Index): getObject runs the item that getObjectLater gives
// at once, and addObject binds the stored object's id.
#pragma once

#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

template <class Base>
class IndexBase : public Base {
public:
    using Base::Base;

    ZUtils::Result getObject(const char* name, const ZUtils::UUID& interfaceId, void** out) override
    {
        ZUtils::Ptr<ZUtils::WorkItem> item;
        ZUtils::Result result = this->getObjectLater(name, interfaceId, out, item.put());
        if (ZUtils::failed(result) || !item)
            return result;
        return item->process(nullptr, nullptr);
    }

    ZUtils::Result addObject(const char* name, ZUtils::Unknown* object) override
    {
        ZUtils::Ptr<Storable> stored;
        ZUtils::Result result = stored.query(object);
        if (ZUtils::failed(result))
            return result;
        return this->add(name, stored->getOid());
    }
};

} // namespace ZStore
