// The process-wide registry of the open (connected) databases.
//
//     ZStore::CDatabaseManager manager;       // the singleton
//     ZUtils::Ptr<ZStore::Database> database;
//     if (ZUtils::succeeded(manager->findDatabase(databaseId, database.put()))) ...
//     for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases()) ...
//     ZUtils::Ptr<ZStore::Clip> clip = ZStore::findNamedObject<ZStore::Clip>("sky.png");
#pragma once

#include <stdint.h>

#include <utility>
#include <vector>

#include "zio/Media.h"
#include "zio/URIManager.h"
#include "zstore/Database.h"
#include "zstore/DatabaseResolver.h"
#include "zstore/StoreResults.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

class ObjectListener;

class DatabaseManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(DatabaseManager, ZUtils::Unknown, "{86A6DD6A-CFBC-48AD-B0A8-B7379B5B4ACD}");

    virtual ZUtils::Result connect(Database* database) = 0;
    virtual ZUtils::Result disconnect(Database* database) = 0;
    virtual ZUtils::Result getDatabases(ZUtils::UnknownCollector** out) = 0;
    // The connected database with that id, with a reference; kNothingFound when none.
    virtual ZUtils::Result findDatabase(const ZUtils::UUID& databaseId, Database** out) = 0;
    // Creates an object in the database of `near` (when it is a stored object) or as
    // a plain instance.
    virtual ZUtils::Result createObject(ZUtils::Unknown* near, const char* name, const ZUtils::UUID& classId,
                                        const ZUtils::UUID& interfaceId, void** out) = 0;
    virtual ZUtils::Result findName(const char* name, uint32_t* oidOut, ZUtils::UUID* databaseIdOut) = 0;
    virtual ZUtils::Result getObjectByName(const char* name, const ZUtils::UUID& interfaceId, void** out) = 0;
    virtual ZUtils::Result getObjectOfClass(const ZUtils::UUID& classId, const ZUtils::UUID& interfaceId,
                                            void** out) = 0;
    virtual ZUtils::Result getObjectByNameLater(const char* name, const ZUtils::UUID& interfaceId, void** out,
                                                ZUtils::WorkItem** item) = 0;
    virtual ZUtils::Result setObjectListener(ObjectListener* listener) = 0;
    virtual ZUtils::Result getObjectListener(ObjectListener** out) = 0;
    virtual ZUtils::Result setDefaultMode(int32_t mode) = 0;
    virtual int32_t getDefaultMode() = 0;
    virtual void holdOpenActions() = 0;
    virtual void releaseOpenActions() = 0;
};

// An action a database runs when it connects: the manager creates every object of a
// class implementing OpenAction that the database holds and runs it.
class OpenAction : public ZUtils::Unknown {
public:
    Z_INTERFACE(OpenAction, ZUtils::Unknown, "{D4BBAE40-0B54-11DF-BB04-001BFC65C205}");

    virtual ZUtils::Result run() = 0;
};

// The database manager singleton ("ZStore::CDatabaseManager").
class CDatabaseManager : public ZUtils::Ptr<DatabaseManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2E254395-551C-4330-8C90-90F4C057BB39}");
    CDatabaseManager() : Ptr(kCLSID) {}
};

// The object of that name with interface T in the open databases, or null when none
// has it, the name is null or empty, or there is no database manager.
template <class T>
ZUtils::Ptr<T> findNamedObject(const char* name)
{
    ZUtils::Ptr<T> found;
    CDatabaseManager manager;
    if (manager && name && *name && ZUtils::failed(manager->getObjectByName(name, T::kIID, found.putVoid())))
        found = nullptr;
    return found;
}

// The databases the database manager has connected, in its order: none when there is
// no manager.
inline std::vector<ZUtils::Ptr<Database>> connectedDatabases()
{
    std::vector<ZUtils::Ptr<Database>> list;
    CDatabaseManager manager;
    ZUtils::Ptr<ZUtils::UnknownCollector> databases;
    if (!manager || ZUtils::failed(manager->getDatabases(databases.put())) || !databases)
        return list;
    ZUtils::Unknown* item = nullptr;
    while (databases->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<Database> database;
        database.query(item);
        item->release();
        if (database)
            list.push_back(std::move(database));
    }
    return list;
}

// The database classes the store registers.
struct CMemoryDatabase {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E3FFF936-F92B-11D9-8F03-000FEAE922AD}");
};
struct CXMLDatabase {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9511B680-ACF9-11D9-B815-0A0046B3D6B2}");
};

// Opens the database of a media object: the URI manager makes the handler of the
// medium's MIME type, which gets the access mode (0: the manager's default) and the
// resolver (when given) and is opened. When a database with the same id is open
// already, that one is given instead. Nothing is given on failure.
inline ZUtils::Result openDatabase(ZIO::MediaObject* media, int32_t mode, DatabaseResolver* resolver, Database** out)
{
    *out = nullptr;
    CDatabaseManager manager;
    ZIO::CURIManager uris;
    if (!manager || !uris)
        return ZUtils::kFailure;
    ZUtils::Ptr<Database> database;
    ZUtils::Result result = uris->createMediaHandler(media, Database::kIID, database.putVoid());
    if (ZUtils::failed(result))
        return result;
    result = database->setAccessMode(mode != DatabaseDefault ? mode : manager->getDefaultMode());
    if (ZUtils::succeeded(result) && resolver)
        result = database->setResolver(resolver);
    if (ZUtils::failed(result))
        return result;
    {
        ZUtils::ErrorSuppression quiet(kDatabaseAlreadyOpen);
        result = database->open();
    }
    if (result == kDatabaseAlreadyOpen) {
        ZUtils::UUID id{};
        result = database->getDatabaseId(&id);
        if (ZUtils::failed(result))
            return result;
        for (const ZUtils::Ptr<Database>& open : connectedDatabases()) {
            ZUtils::UUID openId{};
            if (ZUtils::succeeded(open->getDatabaseId(&openId)) && openId == id) {
                database = open;
                break;
            }
        }
        result = ZUtils::kSuccess;
    }
    if (ZUtils::failed(result))
        return result;
    *out = database.detach();
    return ZUtils::kSuccess;
}

// The same for the medium a URI names.
inline ZUtils::Result openDatabase(const char* uri, int32_t mode, DatabaseResolver* resolver, Database** out)
{
    *out = nullptr;
    ZIO::CURIManager uris;
    if (!uris)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZUtils::Result result = uris->resolve(uri, media.put());
    if (ZUtils::failed(result))
        return result;
    return openDatabase(media.get(), mode, resolver, out);
}

// A database opened when the pointer is made (null when opening failed).
//
//     ZStore::CDatabase database("root:/data/world.z2", ZStore::ReadWrite);
//     if (database) ...
class CDatabase : public ZUtils::Ptr<Database> {
public:
    CDatabase(ZIO::MediaObject* media, int32_t mode = DatabaseDefault, DatabaseResolver* resolver = nullptr)
    {
        openDatabase(media, mode, resolver, put());
    }
    CDatabase(const char* uri, int32_t mode = DatabaseDefault, DatabaseResolver* resolver = nullptr)
    {
        openDatabase(uri, mode, resolver, put());
    }
};

} // namespace ZStore
