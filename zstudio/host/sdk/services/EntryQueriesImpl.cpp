#include "EntryQueriesImpl.h"

#include "EntryManagerImpl.h"

namespace ZStudioHost {

ZUtils::Result EntryListIterator::iterate(ZStudio::FilterQuery* filter, ZStudio::EntryIterator** out)
{
    std::vector<ZUtils::Ptr<ZStudio::Entry>> passed;
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : mEntries) {
        if (!filter || filter->test(entry.get()))
            passed.push_back(entry);
    }
    *out = ZUtils::make<EntryListIterator>(std::move(passed)).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result EntryListIterator::reset()
{
    mIndex = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result EntryListIterator::next(ZStudio::Entry** out)
{
    *out = mIndex < mEntries.size() ? ZUtils::Ptr<ZStudio::Entry>(mEntries[mIndex++]).detach() : nullptr;
    return *out ? ZUtils::kSuccess : ZUtils::kEnd;
}

ZUtils::Result EntryListIterator::clone(ZStudio::EntryIterator** out)
{
    *out = ZUtils::make<EntryListIterator>(mEntries).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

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
