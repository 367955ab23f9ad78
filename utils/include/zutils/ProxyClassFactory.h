// Stand-by factories: the factories that component registry files enter for classes
// whose library is not loaded yet. The first creation loads the library, whose own
// factory then takes over; the stand-by factory forwards to it from then on.
#pragma once

#include "zutils/ClassFactory.h"

namespace ZUtils {

struct RegistryRecord;

class ProxyClassFactory : public ClassFactoryExt {
public:
    Z_INTERFACE(ProxyClassFactory, ClassFactoryExt, "{07072EB0-7699-11D8-8853-000A3A50670E}");

    // The record of the registry that declared the class (internal to the manager).
    virtual RegistryRecord* getRegistry() = 0;
    // Binds the class's real factory (null unbinds). kFailure, raised, for a stand-by
    // factory, and when the real factory describes another library (it stays bound).
    virtual Result setFactory(ClassFactoryExt* factory) = 0;
};

// Implemented by classes of other libraries that load registries on the factory
// manager's behalf (for example from other places than files).
class RegistryLoader : public Unknown {
public:
    Z_INTERFACE(RegistryLoader, Unknown, "{77861E8B-86DA-11DB-8F56-0003C923BD89}");

    // A result that is not negative means the loader has handled the registry.
    virtual Result loadRegistry(const char* path, uint32_t* nameLength, char* nameBuffer) = 0;
};

} // namespace ZUtils
