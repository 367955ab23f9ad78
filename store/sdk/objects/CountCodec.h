// "ZStore::CountCodec": runs an object's persist operation only to collect the ids of
// the objects of its database that it refers to through references (and plain object
// ids) whose masks share a bit with the given mask. Embedded objects are not entered.
#pragma once

#include <stdint.h>

#include "ListEnumerators.h"
#include "zstore/Database.h"
#include "zstore/NullCodec.h"
#include "zutils/Ptr.h"

namespace ZStore {

class CountCodec final : public NullCodec {
public:
    // `database` may be null; the ids go to `list`, each once.
    CountCodec(GenericDatabase* database, uint32_t mask, EnumOIDImpl* list);

    ZUtils::Result codeOid(const char* name, uint32_t* oid, uint32_t mask) override;
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& interfaceId, void** object,
                              uint32_t mask) override;
    ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* databaseId, uint32_t mask) override;

private:
    ZUtils::Ptr<GenericDatabase> mDatabase;
    ZUtils::UUID mDatabaseId{};
    uint32_t mMask;
    ZUtils::Ptr<EnumOIDImpl> mList;
};

} // namespace ZStore
