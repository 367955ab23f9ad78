// "ZToolMeta::CountCodec": a codec that stores nothing. Handed to the persist operation
// of a described object, it lets the object code its fields as when writing, ignores
// every value and turns every reference the object codes into a used entry of the
// object's record (with its reference flags; 0x80 added inside embedded objects).
#pragma once

#include "zstore/NullCodec.h"
#include "ztoolmeta/ToolMeta.h"

namespace ZToolMeta {

class CountCodec final : public ZStore::NullCodec {
public:
    // `databaseId`: the database of object ids coded without one; `record` receives
    // the references (held without a reference: it outlives the persist).
    CountCodec(const ZUtils::UUID& databaseId, ObjectMeta* record) : mDatabaseId(databaseId), mRecord(record) {}

    ZUtils::Result codeOid(const char* name, uint32_t* oid, uint32_t flags) override;
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                              uint32_t flags) override;
    ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* dbid, uint32_t flags) override;

private:
    void record(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags);

    ZUtils::UUID mDatabaseId;
    ObjectMeta* mRecord;
    uint32_t mDepth = 0;
};

} // namespace ZToolMeta
