// The connected databases (zstore/ConnectedDatabases.h) and the URI each was opened on.
#pragma once

#include "zstore/ConnectedDatabases.h"
#include "zstore/Database.h"

namespace ZStore {

// The URI of the media object the database was opened on; null when it has none.
const char* databaseUri(Database* database);

} // namespace ZStore
