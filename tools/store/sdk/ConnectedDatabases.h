// The connected databases (zstore/DatabaseManager.h) and the URI each was opened on.
#pragma once

#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"

namespace ZStore {

// The URI of the media object the database was opened on; null when it has none.
const char* databaseUri(Database* database);

} // namespace ZStore
