// The databases the object store's database manager has connected, in its order.
#pragma once

#include <vector>

#include "zstore/Database.h"
#include "zutils/Ptr.h"

namespace ZStore {

std::vector<ZUtils::Ptr<Database>> connectedDatabases();

// The URI of the media object the database was opened on; null when it has none.
const char* databaseUri(Database* database);

} // namespace ZStore
