// Told when the objects of a database are loaded and leave memory.
#pragma once

#include "zutils/Unknown.h"

namespace ZStore {

class Storable;

class ObjectListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectListener, ZUtils::Unknown, "{5FFEBE7F-8586-11D9-9561-000BDB994A6C}");

    // The entry's object has finished loading.
    virtual ZUtils::Result objectLoaded(Storable* entry) = 0;
    // The entry leaves its database's table of objects in memory.
    virtual ZUtils::Result objectUnloaded(Storable* entry) = 0;
};

} // namespace ZStore
