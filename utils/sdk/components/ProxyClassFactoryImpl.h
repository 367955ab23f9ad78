// The stand-by factory of a class declared in a component registry file.
#pragma once

#include <mutex>

#include "zutils/ClassDesc.h"
#include "zutils/ProxyClassFactory.h"
#include "zutils/Ptr.h"

namespace ZUtils {

class ProxyClassFactoryImpl final : public Implement<ProxyClassFactory> {
public:
    // Keeps the registry entry; no real factory is bound yet.
    ProxyClassFactoryImpl(RegistryRecord* registry, ClassDesc entry);
    ~ProxyClassFactoryImpl() override;
    ProxyClassFactoryImpl(const ProxyClassFactoryImpl&) = delete;
    ProxyClassFactoryImpl& operator=(const ProxyClassFactoryImpl&) = delete;

    // Creates through the real factory, loading the class's library first when no
    // real factory is bound.
    Result createInstance(Unknown* outer, const UUID& iid, void** out) override;
    Result lockServer(bool lock) override;
    uint32_t interfaceCount() override;
    Result getInterface(uint32_t index, UUID& out) override;
    Result getInterfaces(EnumUUID** out) override;
    Result getCLSID(UUID& out) override;
    const char* className() override;
    const char* classDescription() override;
    const char* libraryName() override;
    uint32_t priority() override;
    RegistryRecord* getRegistry() override { return mRegistry; }
    Result setFactory(ClassFactoryExt* factory) override;

private:
    Ptr<ClassFactoryExt> boundFactory();
    bool releasing();
    // Whether the bound factory was taken back (its library unloaded or finalised).
    bool withdrawn();
    // Loads the class's library: up to four attempts, see the definition.
    void loadLibrary();

    ClassDesc mEntry;
    std::mutex mBindLock; // guards mBound, mReleasing and mWithdrawn only, held briefly
    Ptr<ClassFactoryExt> mBound;
    // While the factory given up is being released: its class is going away, and
    // what its last objects create of it on their way gets nothing.
    bool mReleasing = false;
    bool mWithdrawn = false;
    RegistryRecord* mRegistry;
    int32_t mLoadSection; // serialises the loading of the library
};

} // namespace ZUtils
