// The log category of the tool metadata, and the helpers its records share.
#pragma once

#include <stdint.h>

#include "zutils/LogSite.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZStore {
class Database;
}

namespace ZToolMeta {

inline constexpr const char* kCategoryName = "toolmeta";

// The identifier of the category "toolmeta", asked of the process log once.
uint32_t logCategory();

// The open database with that id, through the database manager, with a reference;
// a failure and null when it is not open (or the id is null).
ZUtils::Result findDatabase(const ZUtils::UUID& databaseId, ZStore::Database** out);

// The object `oid` of the open database with that id, with a reference; a failure and
// null when the database is not open.
ZUtils::Result findStoredObject(const ZUtils::UUID& databaseId, uint32_t oid, ZUtils::Unknown** out);

// The id of the database holding a stored object (through its Storable); kFailure
// when the object is not stored.
ZUtils::Result holdingDatabaseId(ZUtils::Unknown* object, ZUtils::UUID* out);

// The id of the database holding a stored object and the object's oid there; kFailure
// when the object is null or not stored.
ZUtils::Result storedIdentity(ZUtils::Unknown* object, ZUtils::UUID* databaseId, uint32_t* oid);

// Marks a stored object modified (or not); nothing for an object that is not stored.
void markModified(ZUtils::Unknown* object, bool modified = true);

} // namespace ZToolMeta
