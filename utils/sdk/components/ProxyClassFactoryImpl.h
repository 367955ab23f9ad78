// The stand-by factory of a class declared in a component registry file.
#pragma once

#include <mutex>

#include "zutils/ClassDesc.h"
#include "zutils/ProxyClassFactory.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"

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
    Result withdrawFactory(ClassFactoryExt* factory) override;

private:
    // The real factory in use, or null.
    Ptr<ClassFactoryExt> boundFactory();
    // Unbinds the bound factory at that place (kInUse: the last, when there is one); the
    // one before the last is in use next.
    static constexpr uint32_t kInUse = VectorBase::kNoIndex;
    Result unbind(uint32_t index);
    // The factory in use describes the class; the registry's debug library name and
    // versions stay: they name the library's file should it be loaded again.
    void describeBoundFactory(ClassFactoryExt* factory);
    bool releasing();
    // Whether the bound factory was taken back (its library unloaded or finalised).
    bool withdrawn();
    // Loads the class's library: up to four attempts, see the definition.
    void loadLibrary();

    ClassDesc mEntry;
    std::mutex mBindLock; // guards mBound, mReleasing and mWithdrawn only, held briefly
    // The real factories bound, in the order they were; the last is in use.
    Vector<Ptr<ClassFactoryExt>> mBound;
    // While the factory given up is being released: its class is going away, and
    // what its last objects create of it on their way gets nothing.
    bool mReleasing = false;
    bool mWithdrawn = false;
    RegistryRecord* mRegistry;
    int32_t mLoadSection; // serialises the loading of the library
};

} // namespace ZUtils
