// "ZStore::GenericDatabaseOIDList": the ids of a class's objects as the internal
// index lists them, without those whose deletion is pending.
#pragma once

#include "zstore/Enumerators.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class GenericDatabaseImpl;

class GenericDatabaseOIDList final : public ZUtils::Implement<EnumOID> {
public:
    GenericDatabaseOIDList(GenericDatabaseImpl* database, EnumOID* inner);

    // 0 when n ids were stored, 1 when the inner enumeration ended first.
    ZUtils::Result next(uint32_t n, uint32_t* out, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override;
    ZUtils::Result clone(EnumOID** out) override;

private:
    ZUtils::Ptr<ZUtils::Unknown> mDatabaseHold;
    GenericDatabaseImpl* mDatabase;
    ZUtils::Ptr<EnumOID> mInner;
};

} // namespace ZStore
