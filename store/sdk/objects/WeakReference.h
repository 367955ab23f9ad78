// The stored form of a weak reference: a "weak-reference" group holding its "kind"
// (0 no object, 1 an object of the same database, 2 an object of another database)
// and then the object id, or for kind 2 the number of the cross-database reference
// record of the storing database's header. The database codec, the copy codec and
// the reload codec read it alike.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zstore/Database.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZStore {

namespace WeakReference {

inline constexpr const char* kGroup = "weak-reference";

enum Kind : uint8_t { NoObject = 0, SameDatabase = 1, OtherDatabase = 2 };

// Reads one weak reference, the group included, as `database` (whose id is
// `ownId`) stored it. Kind 0 gives (0, null id), kind 1 (the id, `ownId`); kind 2
// asks the database for its record, and a number that names none leaves the pair
// as it was. `*number` gets the record number of kind 2, else 0.
ZUtils::Result read(ZIO::Codec* stream, const char* name, Database* database, const ZUtils::UUID& ownId, uint32_t* oid,
                    ZUtils::UUID* databaseId, uint32_t* number);

} // namespace WeakReference

} // namespace ZStore
