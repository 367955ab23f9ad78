// The entry of an object stored inside a listed entry's object, with no id or tree row of
// its own (the mesh data a mesh holds): what lets the editors of its class open it as
// they open a listed one. Its database is its owner's; its class, description and the
// editors' contexts are its own. It has no object id (0) and no name, so that nothing
// that acts on an object by its id (deleting, renaming) reaches the owner through it. A
// change marked on it marks the owner's stored object, which saves it; not once the
// owner is deleted (or another object stored under its id), so that a deleted owner is
// not written again. It holds its object and its owner's object, so that the object
// stays the one the owner keeps.
#pragma once

#include <string>

#include "EntryManagerImpl.h"
#include "zsdescriptions/Descriptions.h"
#include "zstore/Database.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudioHost {

class EmbeddedEntryImpl final : public EntryImpl {
public:
    // The object stored inside the owner's object, the owner stored under `ownerOid`.
    EmbeddedEntryImpl(ZStore::Database* database, uint32_t ownerOid, ZUtils::Unknown* object,
                      const ZUtils::UUID& classId, std::string className, ZStudio::ClassDesc* description);

    // The embedded object's interface.
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) override;
    // Marks the owner's stored object modified.
    void markModified() override;

private:
    uint32_t mOwnerOid;
    ZUtils::Ptr<ZUtils::Unknown> mOwner;
    ZUtils::Ptr<ZUtils::Unknown> mObject;
};

} // namespace ZStudioHost
