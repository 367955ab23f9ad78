// Finds again the databases that a database refers to, after they have moved.
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZStore {

class Database;

class DatabaseResolver : public ZUtils::Unknown {
public:
    Z_INTERFACE(DatabaseResolver, ZUtils::Unknown, "{5D9DBAE0-8698-11DA-8F00-000FEAE922AD}");

    // The referenced database, opened, with a reference. `lastSavedURI` and
    // `currentURI` are where the referring database was last saved and where it is
    // opened now; `referenceURI` is where the referenced database was recorded.
    virtual ZUtils::Result resolveDatabase(const char* lastSavedURI, const char* currentURI, const char* referenceURI,
                                           Database** out) = 0;
    // The object id bound to the name in the database's name index; 0 when none.
    virtual uint32_t resolveReference(Database* database, const char* name) = 0;
};

} // namespace ZStore
