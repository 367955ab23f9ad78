// What the markup commands share: the open databases, the database an argument names,
// and a database's display name.
#pragma once

#include <string>
#include <vector>

#include "zstore/Database.h"
#include "zutils/Ptr.h"

namespace ZToolMeta {

// The database an argument names: the first open one whose id is the argument's UUID
// text, else the first whose media URI ends with the argument; null for an empty
// argument or when none matches.
ZUtils::Ptr<ZStore::Database> findDatabaseArgument(const char* argument);

// The URI of the database's media object, or "" when it has none.
std::string databaseUri(ZStore::Database* database);

// The path component of that URI, or "" when there is no media object.
std::string displayName(ZStore::Database* database);

} // namespace ZToolMeta
