// The object handed through one clone operation: it makes each copy (optionally in a
// target database, under a derived name) and maps sources to copies, so that links
// inside the copied subgraph follow the copies while links leading out of it keep
// their objects.
//
//     ZUtils::Ptr<ZScene::Node> copy;
//     context->createClone(kMyClass, ZScene::Node::kIID, this, copy.putVoid());
//     ZUtils::Ptr<ZUtils::Unknown> linked;
//     context->getClone(mLinked.get(), linked.put());   // the copy, or mLinked itself
#pragma once

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStore {
class Database;
}

namespace ZScene {

class CloneContext : public ZUtils::Unknown {
public:
    Z_INTERFACE(CloneContext, ZUtils::Unknown, "{B1D0B2AC-F25D-11D7-80CF-000D6104A52E}");

    // The copy of `source` and 0; without one, `source` itself and kFailure.
    virtual ZUtils::Result getClone(ZUtils::Unknown* source, ZUtils::Unknown** out) = 0;
    // The source of `copy`; kFailure (out untouched) for an unknown copy.
    virtual ZUtils::Result getSource(ZUtils::Unknown* copy, ZUtils::Unknown** out) = 0;
    // Maps source to copy and copy to source (a mapped key takes the new value).
    virtual ZUtils::Result addMapping(ZUtils::Unknown* source, ZUtils::Unknown* copy) = 0;
    // Makes a new object of the class as the copy of `source`, maps it and gives its
    // `interfaceId` interface. kFailure when no copy could be made.
    virtual ZUtils::Result createClone(const ZUtils::UUID& classId, const ZUtils::UUID& interfaceId,
                                       ZUtils::Unknown* source, void** out) = 0;
    // A flag the clone routines may consult; true by default.
    virtual bool getFlag() = 0;
    virtual ZUtils::Result setFlag(bool flag) = 0;
};

// A clone context whose copies are made in a target database, named
// prefix + source name + suffix when naming is on.
class DBCloneContext : public CloneContext {
public:
    Z_INTERFACE(DBCloneContext, CloneContext, "{B145EC06-CCF5-11D9-8001-000EA6B57523}");

    // The target database with a reference (0 also without one: out untouched).
    virtual ZUtils::Result getDatabase(ZStore::Database** out) = 0;
    virtual ZUtils::Result setDatabase(ZStore::Database* database) = 0;
    virtual bool getNaming() = 0;
    virtual ZUtils::Result setNaming(bool naming) = 0;
    virtual const char* getNamePrefix() = 0;
    virtual ZUtils::Result setNamePrefix(const char* prefix) = 0;
    virtual const char* getNameSuffix() = 0;
    virtual ZUtils::Result setNameSuffix(const char* suffix) = 0;
};

struct CDBCloneContext {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B1D0B2AD-F25D-11D7-80CF-000D6104A52E}");
};

} // namespace ZScene
