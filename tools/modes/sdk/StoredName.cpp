// The name of a stored object in its database's name index.
#include "StoredName.h"

#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"

namespace ZScene {

std::string storedName(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZStore::Index> names;
    if (object && ZUtils::succeeded(stored.query(object)) && ZUtils::succeeded(stored->getDatabase(database.put())) &&
        database && ZUtils::succeeded(database->getNameIndex(names.put())) && names) {
        const char* name = names->getName(stored->getOid());
        if (name)
            return name;
    }
    return "";
}

} // namespace ZScene
