// The factory manager's implementation and its process-wide tables.
#pragma once

#include <atomic>
#include <mutex>

#include "zutils/AVLTree.h"
#include "zutils/FactoryManager.h"
#include "zutils/Vector.h"

#include "RegistryRecord.h"

namespace ZUtils {

// One entry of an interface's list of factories.
struct RankedFactory {
    uint32_t priority = 0;
    ClassFactoryExt* factory = nullptr;
};

// The tables shared by every copy of the foundation in the process (published
// through the shared-data library by the copy that starts first; never freed).
struct FactoryManagerData {
    // Guards the tables against libraries loaded on other threads. It is never held
    // while the manager calls a factory, hook or listener, so those may use the
    // manager freely.
    std::mutex lock;
    // Class id -> the one factory installed for it (one reference each).
    AVLMap<UUID, Ptr<ClassFactoryExt>> classes;
    // Interface id -> the factories reporting it, by ascending priority and, for
    // equal priorities, by address (no references). A list stays once made.
    AVLMap<UUID, Vector<RankedFactory>> interfaces;
    Ptr<CreationHook> hookHead;
    // Not counted; a removed listener leaves a null slot until the next notification.
    Vector<FactoryManagerListener*> listeners;
    // The loaded component registries by name (records freed on unload).
    RegistryMap registries;
    // Whether hookHead is set: creation looks here, without the lock, and makes the
    // object through its factory alone while no hook is pushed.
    std::atomic<bool> hooked{false};
};

class FactoryManagerImpl final : public Implement<FactoryManager> {
public:
    // This copy's manager (its tables shared with every copy), started on first use;
    // null only when no memory could be had for it.
    static FactoryManagerImpl* copyManager();

    Result loadRegistry(const char* path, uint32_t* nameLength, char* nameBuffer) override;
    Result findRegistry(const char* path, uint32_t* pathLength, char* pathBuffer) override;
    Result parseRegistry(const char* path, const char* text, uint32_t length) override;
    Result unloadRegistry(const char* path) override;
    Result getClassRegistry(const UUID& clsid, uint32_t* nameLength, char* nameBuffer) override;
    Result getRegistries(Unknown** out) override;
    Result enumRegistryClasses(const char* registryName, EnumUnknown** out) override;

    Result addFactory(const UUID& clsid, ClassFactoryExt* factory) override;
    Result removeFactory(const UUID& clsid) override;
    Result getFactoryByName(const char* className, ClassFactory** out) override;
    Result getFactoryExt(const UUID& clsid, ClassFactoryExt** out) override;
    Result getClassFactory(const UUID& clsid, ClassFactory** out) override;
    Result getFactoryForInterface(const UUID& iid, ClassFactory** out) override;
    Result createInstanceOfInterface(Unknown* outer, const UUID& iid, void** out) override;
    Result createInstance(const UUID& clsid, Unknown* outer, const UUID& iid, void** out) override;
    Result createInstanceFromFactory(ClassFactory* factory, Unknown* outer, const UUID& iid, void** out) override;

    Result loadLibrary(const char* name, const char* folder, void** handle, bool quiet, uint32_t major,
                       uint32_t minor) override;
    Result freeLibrary(void* handle) override;
    Result getSymbol(void* handle, const char* name, void** out) override;

    Result enumClasses(const UUID& iid, EnumUnknown** out) override;

    Result pushCreationHook(CreationHook* hook) override;
    Result removeCreationHook(CreationHook* hook) override;
    Result getCreationHook(CreationHook** out) override;

    Result addListener(FactoryManagerListener* listener) override;
    Result removeListener(FactoryManagerListener* listener) override;

    Result update() override;

private:
    explicit FactoryManagerImpl(FactoryManagerData* data) : mData(data) {}

    // The installed factory of the class, asking the listeners while there is none.
    Ptr<ClassFactoryExt> findFactory(const UUID& clsid);
    // The factories of an interface in their order, each with a reference.
    Vector<Ptr<ClassFactoryExt>> factoriesOf(const UUID& iid);
    // Creates through the creation hooks, if any, or the factory itself.
    Result create(const UUID& clsid, ClassFactory* factory, Unknown* outer, const UUID& iid, void** out);
    // The listener at `index` after dropping the null slots met there; null at the end.
    FactoryManagerListener* listenerAt(uint32_t index);
    void notifyFactory(const UUID& clsid, uint32_t kind);

    // Component registries (FactoryManagerRegistries.cpp).
    // Reads the registries of the foundation's start; then registry loaders are asked.
    void loadStartRegistries();
    void markStarted() { mStarted.store(true); }
    // Hands the real factory of a class to its stand-by factory.
    Result bindToStandBy(const UUID& clsid, ProxyClassFactory* standBy, ClassFactoryExt* factory);
    void notifyRegistry(const char* name, uint32_t kind);

    FactoryManagerData* mData;
    std::atomic<bool> mStarted{false};
};

} // namespace ZUtils
