#include "EmbeddedEntryImpl.h"

#include <utility>

#include "zstore/Storable.h"
#include "zutils/Identity.h"

namespace ZStudioHost {

EmbeddedEntryImpl::EmbeddedEntryImpl(ZStore::Database* database, uint32_t ownerOid, ZUtils::Unknown* object,
                                     const ZUtils::UUID& classId, std::string className,
                                     ZStudio::ClassDesc* description)
    : EntryImpl(database, 0, classId, std::string(), std::move(className), description), mOwnerOid(ownerOid),
      mObject(object)
{
    if (database)
        database->getObject(mOwnerOid, ZUtils::Unknown::kIID, mOwner.putVoid());
}

ZUtils::Result EmbeddedEntryImpl::getObject(const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    return mObject ? mObject->queryInterface(iid, out) : ZUtils::kFailure;
}

void EmbeddedEntryImpl::markModified()
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (database() && mOwner &&
        ZUtils::succeeded(database()->getObject(mOwnerOid, ZStore::Storable::kIID, stored.putVoid())) && stored &&
        ZUtils::sameObject(stored.get(), mOwner.get()))
        stored->setModified(true);
}

} // namespace ZStudioHost
