// The stored name of an object: the name its database's name index holds for it.
#pragma once

#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace ZStore {

// Null for an object that is not stored or has no name; the text belongs to the index.
inline const char* objectName(ZUtils::Unknown* object)
{
    ZUtils::Ptr<Storable> stored;
    if (!object || ZUtils::failed(stored.query(object)))
        return nullptr;
    ZUtils::Ptr<Database> database;
    if (ZUtils::failed(stored->getDatabase(database.put())) || !database)
        return nullptr;
    ZUtils::Ptr<Index> names;
    if (ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return nullptr;
    return names->getName(stored->getOid());
}

} // namespace ZStore
