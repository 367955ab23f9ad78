// The output database a scene build tool keeps, as its interface's setDatabase and
// getDatabase give it: kept with a reference (null: free objects), handed out with one.
#pragma once

#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

template <class Interface>
class OutputDatabaseImplBase : public ZUtils::Implement<Interface> {
public:
    ZUtils::Result setDatabase(ZStore::Database* database) override
    {
        mDatabase = database;
        return ZUtils::kSuccess;
    }
    // The output untouched when no database is kept; 0.
    ZUtils::Result getDatabase(ZStore::Database** out) override
    {
        if (mDatabase)
            *out = ZUtils::Ptr<ZStore::Database>(mDatabase).detach();
        return ZUtils::kSuccess;
    }

protected:
    ZUtils::Ptr<ZStore::Database> mDatabase;
};

} // namespace ZScene
