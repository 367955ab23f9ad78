#include "EntryQueriesImpl.h"

#include "EntryManagerImpl.h"

namespace ZStudioHost {

ZUtils::Result EntryDatabaseImpl::getStorage(ZStudio::EntryStorage** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result EntryDatabaseImpl::getStore(ZStudio::EntryStore** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result EntryDatabaseImpl::getDatabaseId(ZUtils::UUID* out)
{
    return mDatabase->getDatabaseId(out);
}

ZUtils::Result EntryDatabaseImpl::getObject(uint32_t oid, const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    return mDatabase->getObject(oid, iid, out);
}

ZUtils::Result EntryDatabaseImpl::getReference(ZUtils::Unknown** out)
{
    *out = mDatabase.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseServiceImpl::openDatabase(const ZUtils::UUID& databaseId, ZStudio::EntryDatabase** out)
{
    *out = nullptr;
    EntryManagerImpl* entries = hostEntries();
    ZUtils::UUID id{};
    if (!entries || !entries->database() || ZUtils::failed(entries->database()->getDatabaseId(&id)) || id != databaseId)
        return ZUtils::kFailure;
    *out = ZUtils::make<EntryDatabaseImpl>(entries->database()).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudioHost
