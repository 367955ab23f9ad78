/*
 * Wraps the engine database in small counted objects that editors query for its file name, id,
 * objects and stored sizes. A look-up by id starts at the host's entry manager and succeeds just
 * for the database open there; the wrapper it returns passes later calls straight to the engine.
 * Each wrapper holds its own reference to the database, so it can outlive the manager's hold on
 * it.
 */
#include "EntryQueriesImpl.h"

#include <stdint.h>

#include <string>
#include <utility>

#include "EntryManagerImpl.h"

namespace ZStudioHost {

namespace {

class EntryStorageImpl final : public ZUtils::Implement<ZStudio::EntryStorage> {
public:
    explicit EntryStorageImpl(std::string name) : mName(std::move(name)) {}
    const char* getName() override { return mName.c_str(); }

private:
    // Copied at creation and not changed after, so the pointer getName returns stays valid while
    // this object lives.
    std::string mName;
};

class EntryStoreImpl final : public ZUtils::Implement<ZStudio::EntryStore> {
public:
    explicit EntryStoreImpl(ZStore::Database* database) : mDatabase(database) {}
    ZUtils::Result getStoredSize(const ZStudio::ObjectId& id, uint32_t* size) override
    {
        if (!size)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        *size = 0;
        size_t stored = 0;
        const ZUtils::Result result = mDatabase->getObjectSize(id.number, &stored);
        // The size already reads 0 here, so a failed look-up leaves no stale number.
        if (ZUtils::failed(result))
            return result;
        *size = stored > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(stored);
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZStore::Database> mDatabase;
};

} // namespace

ZUtils::Result EntryDatabaseImpl::getStorage(ZStudio::EntryStorage** out)
{
    EntryManagerImpl* entries = hostEntries();
    // A wrapper may outlast its database's time as the open one; the manager's path then belongs
    // to another file or none.
    const bool open = entries && entries->database() == mDatabase.get();
    *out = ZUtils::Ptr<ZStudio::EntryStorage>(ZUtils::make<EntryStorageImpl>(open ? entries->path() : std::string()))
               .detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result EntryDatabaseImpl::getStore(ZStudio::EntryStore** out)
{
    *out = ZUtils::Ptr<ZStudio::EntryStore>(ZUtils::make<EntryStoreImpl>(mDatabase.get())).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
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
    // The tests run in this order because each needs the one before; a failed id read must not let
    // the zeroed id be compared.
    if (!entries || !entries->database() || ZUtils::failed(entries->database()->getDatabaseId(&id)) || id != databaseId)
        return ZUtils::kFailure;
    *out = ZUtils::make<EntryDatabaseImpl>(entries->database()).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudioHost
