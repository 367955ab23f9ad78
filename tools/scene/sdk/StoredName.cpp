/*
 * Copies the stored name into a std::string, null becoming empty.
 */
#include "StoredName.h"

#include "zstore/ObjectName.h"

namespace ZScene {

std::string storedName(ZUtils::Unknown* object)
{
    const char* name = ZStore::objectName(object);
    return name ? name : "";
}

} // namespace ZScene
