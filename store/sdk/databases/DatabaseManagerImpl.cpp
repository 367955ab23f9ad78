#include "DatabaseManagerImpl.h"

#include <algorithm>

#include "StoreLog.h"
#include "zio/URI.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "zstore/StoredOfClass.h"
#include "zutils/CollectObjects.h"
#include "zutils/Collectors.h"
#include "zutils/InstalledClasses.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

// How often findDatabase asks the application to open a database it misses.
constexpr int kFindRounds = 5;

// The handler interfaces whose media types the manager serves.
constexpr ZUtils::UUID kApplicationArgumentId = ZUtils::UUID::literal("{5C6B1DC0-083E-11DB-8F00-000FEA25C2F5}");

struct MediaType {
    const char* mimeType;
    ZUtils::UUID classId;
};
constexpr MediaType kMediaTypes[] = {
    {"application/x-zfile-v2", ZUtils::UUID::literal("{17EF4012-27C8-4169-AACC-084787548DE1}")},
    {"application/x-zml-v2", ZUtils::UUID::literal("{9511B680-ACF9-11D9-B815-0A0046B3D6B2}")},
};

bool idOf(Database* database, ZUtils::UUID* id)
{
    return ZUtils::succeeded(database->getDatabaseId(id));
}

} // namespace

ZUtils::Result DatabaseManagerImpl::connect(Database* database)
{
    ZUtils::UUID id{};
    ZUtils::Result result = database->getDatabaseId(&id);
    if (ZUtils::failed(result))
        return result;
    for (Database* connected : mDatabases) {
        ZUtils::UUID other{};
        if (connected != database && idOf(connected, &other) && other == id) {
            ZUtils::Ptr<ZIO::MediaObject> media;
            database->getMediaObject(media.put());
            const ZUtils::String shown = media ? ZIO::redactedURI(media->uri()) : ZUtils::String("<null>");
            return ZUtils::raiseErrorf(kDatabaseAlreadyOpen, storeCategory().id(),
                                       "Attempting to open the same database (%s) twice", shown.utf8());
        }
    }
    const bool known = std::find(mDatabases.begin(), mDatabases.end(), database) != mDatabases.end();
    if (!known)
        mDatabases.push_back(database);
    if (mListener)
        database->setObjectListener(mListener.get());
    if (known) {
        Z_LOG_WARNING(kStoreCategoryName, "Database already added to the DatabaseManager");
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<ZMessage::MessageManager> service;
    ZUtils::Ptr<ZMessage::Message> message;
    if (makeStoreMessage(kDatabaseConnectedMessage, DatabaseManager::kIID, service, message)) {
        message->addObjectField(kDatabaseField, database);
        service->send(static_cast<DatabaseManager*>(this), nullptr, message.get());
    }
    if (mHoldDepth != 0)
        mDeferred.push_back(database);
    else
        runOpenActions(database);
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseManagerImpl::disconnect(Database* database)
{
    auto found = std::find(mDatabases.begin(), mDatabases.end(), database);
    if (found != mDatabases.end())
        mDatabases.erase(found);
    if (mHoldDepth != 0)
        mDeferred.erase(std::remove(mDeferred.begin(), mDeferred.end(), database), mDeferred.end());
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseManagerImpl::getDatabases(ZUtils::UnknownCollector** out)
{
    auto objectOf = [](Database* database) -> ZUtils::Unknown* { return database; };
    if (ZUtils::failed(ZUtils::collectObjects(mDatabases, objectOf, out)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseManagerImpl::findDatabase(const ZUtils::UUID& databaseId, Database** out)
{
    *out = nullptr;
    for (int round = 0; round < kFindRounds; ++round) {
        for (Database* database : mDatabases) {
            ZUtils::UUID id{};
            if (idOf(database, &id) && id == databaseId) {
                database->addRef();
                *out = database;
                return ZUtils::kSuccess;
            }
        }
        // Ask the application to open the database; a receiver that did sets field 5.
        ZUtils::Ptr<ZMessage::MessageManager> service;
        ZUtils::Ptr<ZMessage::Message> message;
        if (!makeStoreMessage(kDatabaseNeededMessage, Database::kIID, service, message))
            continue;
        message->addUUIDField(kDatabaseIdField, databaseId);
        service->send(static_cast<DatabaseManager*>(this), nullptr, message.get());
        ZUtils::Ptr<ZMessage::Field> opened;
        if (ZUtils::failed(message->getField(kOpenedField, opened.put())) || !opened->getBool())
            return kNothingFound;
    }
    return kNothingFound;
}

ZUtils::Result DatabaseManagerImpl::createObject(ZUtils::Unknown* near, const char* name, const ZUtils::UUID& classId,
                                                 const ZUtils::UUID& interfaceId, void** out)
{
    ZUtils::Ptr<Storable> stored;
    ZUtils::Ptr<Database> database;
    if (near && ZUtils::succeeded(stored.query(near)) && ZUtils::succeeded(stored->getDatabase(database.put())) &&
        database)
        return database->createObject(0, name, classId, interfaceId, out);
    return ZUtils::PtrBase::createInstance(classId, nullptr, interfaceId, out);
}

ZUtils::Result DatabaseManagerImpl::findName(const char* name, uint32_t* oidOut, ZUtils::UUID* databaseIdOut)
{
    for (Database* database : mDatabases) {
        ZUtils::Ptr<Index> names;
        if (ZUtils::failed(database->getNameIndex(names.put())) || !names)
            continue;
        const uint32_t oid = names->lookup(name);
        if (oid != 0) {
            *oidOut = oid;
            return database->getDatabaseId(databaseIdOut);
        }
    }
    return kNothingFound;
}

ZUtils::Result DatabaseManagerImpl::getObjectByName(const char* name, const ZUtils::UUID& interfaceId, void** out)
{
    for (Database* database : mDatabases) {
        ZUtils::Ptr<Index> names;
        if (ZUtils::failed(database->getNameIndex(names.put())) || !names)
            continue;
        ZUtils::ErrorSuppression quiet(kNoSuchObject);
        if (ZUtils::succeeded(names->getObject(name, interfaceId, out)))
            return ZUtils::kSuccess;
    }
    return kNothingFound;
}

ZUtils::Result DatabaseManagerImpl::getObjectOfClass(const ZUtils::UUID& classId, const ZUtils::UUID& interfaceId,
                                                     void** out)
{
    for (Database* database : mDatabases) {
        ZUtils::Ptr<EnumOID> ids;
        if (ZUtils::failed(database->enumObjectsOfClass(classId, ids.put())) || !ids)
            continue;
        uint32_t oid = 0;
        uint32_t fetched = 0;
        if (ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1 &&
            ZUtils::succeeded(database->getObject(oid, interfaceId, out)))
            return ZUtils::kSuccess;
    }
    return kNothingFound;
}

ZUtils::Result DatabaseManagerImpl::getObjectByNameLater(const char* name, const ZUtils::UUID& interfaceId, void** out,
                                                         ZUtils::WorkItem** item)
{
    for (Database* database : mDatabases) {
        ZUtils::Ptr<Index> names;
        if (ZUtils::failed(database->getNameIndex(names.put())) || !names)
            continue;
        ZUtils::ErrorSuppression quiet(kNoSuchObject);
        if (ZUtils::succeeded(names->getObjectLater(name, interfaceId, out, item)))
            return ZUtils::kSuccess;
    }
    return kNothingFound;
}

ZUtils::Result DatabaseManagerImpl::setObjectListener(ObjectListener* listener)
{
    mListener = listener;
    for (Database* database : mDatabases)
        database->setObjectListener(listener);
    return ZUtils::kSuccess;
}

void DatabaseManagerImpl::releaseOpenActions()
{
    if (mHoldDepth == 0)
        return;
    if (--mHoldDepth != 0)
        return;
    // Open actions may connect further databases: take the list first.
    std::vector<Database*> deferred;
    deferred.swap(mDeferred);
    for (Database* database : deferred) {
        if (std::find(mDatabases.begin(), mDatabases.end(), database) != mDatabases.end())
            runOpenActions(database);
    }
}

void DatabaseManagerImpl::runOpenActions(Database* database)
{
    for (const ZUtils::UUID& classId : ZUtils::installedClassIds(OpenAction::kIID))
        forEachStoredOfClass<OpenAction>(database, classId, [](OpenAction* action) { action->run(); });
}

ZUtils::Result DatabaseManagerImpl::getMediaHandlers(const ZUtils::UUID& handlerInterface,
                                                     ZUtils::UUIDCollector** classIds,
                                                     ZUtils::StringCollector** mimeTypes)
{
    *classIds = nullptr;
    *mimeTypes = nullptr;
    if (handlerInterface != Database::kIID && handlerInterface != kApplicationArgumentId)
        return ZUtils::kFailure;
    ZUtils::CUUIDCollector ids;
    ZUtils::CStringCollector types;
    if (!ids || !types)
        return ZUtils::kFailure;
    for (const MediaType& type : kMediaTypes) {
        ids->add(1, &type.classId);
        types->add(1, &type.mimeType);
    }
    *classIds = ids.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseManagerImpl::search(Query* query, ZUtils::Unknown* receiver)
{
    ZUtils::Result result = ZUtils::kSuccess;
    // A search may open or close databases: walk a copy.
    const std::vector<Database*> databases = mDatabases;
    for (Database* database : databases) {
        ZUtils::Ptr<Searchable> searchable;
        result = ZUtils::succeeded(searchable.query(database)) ? searchable->search(query, receiver) : ZUtils::kFailure;
        if (ZUtils::failed(result))
            return result;
    }
    return result;
}

} // namespace ZStore
