#include "StoredName.h"

#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace ZScene {

std::string storedName(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZStore::Index> names;
    if (ZUtils::failed(stored.query(object)) || !stored || ZUtils::failed(stored->getDatabase(database.put())) ||
        !database || ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return {};
    const char* name = names->getName(stored->getOid());
    return name ? name : "";
}

} // namespace ZScene
