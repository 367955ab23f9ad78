/*
 * Filters another id enumeration against the database's pending deletions at the moment each id is
 * read. skip goes through next and so counts just the ids a caller would get, while position lives
 * in the inner enumeration alone.
 */
#include "GenericDatabaseOIDList.h"

#include "GenericDatabaseImpl.h"
#include "zutils/Allocator.h"

namespace ZStore {

// The counted hold keeps the database alive for the plain pointer used to ask about deletions.
GenericDatabaseOIDList::GenericDatabaseOIDList(GenericDatabaseImpl* database, EnumOID* inner)
    : mDatabaseHold(static_cast<GenericDatabase*>(database)), mDatabase(database), mInner(inner)
{}

ZUtils::Result GenericDatabaseOIDList::next(uint32_t n, uint32_t* out, uint32_t* fetched)
{
    if (fetched)
        *fetched = 0;
    uint32_t stored = 0;
    while (stored < n) {
        uint32_t oid = 0;
        uint32_t got = 0;
        ZUtils::Result result = mInner->next(1, &oid, &got);
        if (ZUtils::failed(result))
            return result;
        // The ids found so far stay valid: with n = 3, inner ids 4, 5, 6 and 5 pending, out holds
        // 4 and 6, fetched is 2.
        if (got == 0)
            return ZUtils::kEnd;
        if (mDatabase->isDeletionPending(oid))
            continue;
        out[stored++] = oid;
        if (fetched)
            *fetched = stored;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseOIDList::skip(uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t oid = 0;
        ZUtils::Result result = next(1, &oid, nullptr);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseOIDList::reset()
{
    return mInner->reset();
}

ZUtils::Result GenericDatabaseOIDList::clone(EnumOID** out)
{
    *out = nullptr;
    ZUtils::Ptr<EnumOID> inner;
    ZUtils::Result result = mInner->clone(inner.put());
    if (ZUtils::failed(result))
        return result;
    *out = new (ZUtils::CAllocator::theAllocator()) GenericDatabaseOIDList(mDatabase, inner.get());
    return ZUtils::kSuccess;
}

} // namespace ZStore
