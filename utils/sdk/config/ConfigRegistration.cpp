// The configuration store's classes: the default store and the factories of the
// registry and file stores.
#include "zutils/Config.h"

#include <new>

#include "FileConfig.h"
#include "FoundationRegistration.h"
#include "RegistryConfig.h"

namespace ZUtils {

ConfigHost* CDefaultConfig::theConfig()
{
    // One store for the whole process, holding its own reference for ever, so that
    // releases never destroy it; it needs no allocator.
    alignas(RegistryConfigImpl) static unsigned char storage[sizeof(RegistryConfigImpl)];
    static RegistryConfigImpl* const store = ::new (storage) RegistryConfigImpl();
    return store;
}

static const FoundationRegistration<SingletonFactoryImpl<RegistryConfigImpl>> sRegistryConfig(
    CRegistryConfig::kCLSID, "ZUtils::CRegistryConfig", "Window Registry Config storage");
static const FoundationRegistration<SingletonFactoryImpl<FileConfigImpl>> sFileConfig(CFileConfig::kCLSID,
                                                                                      "ZUtils::CFileConfig",
                                                                                      "File Config storage");

} // namespace ZUtils
