// The objects of one class in a database: each is fetched (loaded when it is not in
// memory yet) with the interface I and handed to `use`; an object that cannot be
// fetched is passed over, and nothing happens when the database refuses the query.
//
//     ZStore::forEachStoredOfClass<HV::Bubble>(database, HV::kBubbleClass,
//                                              [&](HV::Bubble* bubble) { bubbles.emplace_back(bubble); });
#pragma once

#include <stdint.h>

#include "zstore/Database.h"
#include "zstore/Enumerators.h"
#include "zutils/Ptr.h"

namespace ZStore {

template <class I, class Use>
void forEachStoredOfClass(Database* database, const ZUtils::UUID& classId, Use use)
{
    ZUtils::Ptr<EnumOID> ids;
    if (ZUtils::failed(database->enumObjectsOfClass(classId, ids.put())) || !ids)
        return;
    uint32_t oid = 0;
    uint32_t fetched = 0;
    while (ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<I> object;
        if (ZUtils::succeeded(database->getObject(oid, I::kIID, object.putVoid())) && object)
            use(object.get());
    }
}

} // namespace ZStore
