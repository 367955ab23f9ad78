// Enumerators of the object store: object ids and names.
//
//     ZUtils::Ptr<ZStore::EnumOID> ids;
//     database->enumLoadedObjects(ids.put());
//     uint32_t oid;
//     while (ids->next(1, &oid, nullptr) == 0)
//         use(oid);
//
// Names are handed out as text objects, each with a reference for the caller.
#pragma once

#include <stdint.h>

#include "zutils/Enumerators.h"

namespace ZStore {

class Text;

class EnumOID : public ZUtils::EnumBase<uint32_t, EnumOID> {
public:
    Z_INTERFACE(EnumOID, ZUtils::Unknown, "{1E33264B-26A7-49D4-AEB9-DD60E712F8FB}");
};

class EnumText : public ZUtils::EnumBase<Text*, EnumText> {
public:
    Z_INTERFACE(EnumText, ZUtils::Unknown, "{0E5E8D80-1391-11D8-9000-0050DADF7A2A}");
};

} // namespace ZStore
