// "ZStore::CDatabaseManager": the process-wide registry of the connected databases.
//
// Databases connect themselves when they open and disconnect when they close; the
// manager holds no reference on them. It refuses a second database with the id of a
// connected one, finds databases by id and objects by name or class across all of
// them, runs the open actions a database holds when it connects (or, while open
// actions are held, when the last hold ends), hands every database the process-wide
// object listener and tells the URI manager which database classes read which
// MIME types.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Media.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/ObjectListener.h"
#include "zstore/Query.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZStore {

class DatabaseManagerImpl final : public ZUtils::Implement<DatabaseManager, ZIO::MediaHandlerRegistrar, Searchable> {
public:
    DatabaseManagerImpl() = default;

    // DatabaseManager
    ZUtils::Result connect(Database* database) override;
    ZUtils::Result disconnect(Database* database) override;
    ZUtils::Result getDatabases(ZUtils::UnknownCollector** out) override;
    ZUtils::Result findDatabase(const ZUtils::UUID& databaseId, Database** out) override;
    ZUtils::Result createObject(ZUtils::Unknown* near, const char* name, const ZUtils::UUID& classId,
                                const ZUtils::UUID& interfaceId, void** out) override;
    ZUtils::Result findName(const char* name, uint32_t* oidOut, ZUtils::UUID* databaseIdOut) override;
    ZUtils::Result getObjectByName(const char* name, const ZUtils::UUID& interfaceId, void** out) override;
    ZUtils::Result getObjectOfClass(const ZUtils::UUID& classId, const ZUtils::UUID& interfaceId, void** out) override;
    ZUtils::Result getObjectByNameLater(const char* name, const ZUtils::UUID& interfaceId, void** out,
                                        ZUtils::WorkItem** item) override;
    ZUtils::Result setObjectListener(ObjectListener* listener) override;
    ZUtils::Result getObjectListener(ObjectListener** out) override { return ZUtils::handOut(mListener, out); }
    ZUtils::Result setDefaultMode(int32_t mode) override { return ZUtils::setMember(mDefaultMode, mode); }
    int32_t getDefaultMode() override { return mDefaultMode; }
    void holdOpenActions() override { ++mHoldDepth; }
    void releaseOpenActions() override;

    // MediaHandlerRegistrar: the file and XML database classes and their MIME types,
    // for the Database and ApplicationArgument interfaces.
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;

    // Searchable: every connected database in turn.
    ZUtils::Result search(Query* query, ZUtils::Unknown* receiver) override;

private:
    // Creates and runs the objects of the OpenAction classes the database holds.
    static void runOpenActions(Database* database);

    std::vector<Database*> mDatabases;
    std::vector<Database*> mDeferred;
    ZUtils::Ptr<ObjectListener> mListener;
    int32_t mDefaultMode = ReadOnly;
    int32_t mHoldDepth = 0;
};

} // namespace ZStore
