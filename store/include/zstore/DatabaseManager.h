// The process-wide registry of the open (connected) databases.
//
//     ZStore::CDatabaseManager manager;       // the singleton
//     ZUtils::Ptr<ZStore::Database> database;
//     if (ZUtils::succeeded(manager->findDatabase(databaseId, database.put()))) ...
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

class Database;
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

// The database manager singleton ("ZStore::CDatabaseManager").
class CDatabaseManager : public ZUtils::Ptr<DatabaseManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2E254395-551C-4330-8C90-90F4C057BB39}");
    CDatabaseManager() : Ptr(kCLSID) {}
};

} // namespace ZStore
