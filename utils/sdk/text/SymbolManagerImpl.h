// The symbol manager class.
#pragma once

#include "zutils/AVLTree.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/Implement.h"
#include "zutils/String.h"
#include "zutils/Symbol.h"
#include "zutils/Vector.h"

namespace ZUtils {

class SymbolManagerImpl : public Implement<FactoryManagerListener, SymbolManager> {
public:
    // Binds the two reserved symbols, asks every installed provider for its symbols
    // and starts listening for providers installed later.
    SymbolManagerImpl();
    ~SymbolManagerImpl() override;
    SymbolManagerImpl(const SymbolManagerImpl&) = delete;
    SymbolManagerImpl& operator=(const SymbolManagerImpl&) = delete;

    // FactoryManagerListener
    void factoryAdded(const UUID& clsid, uint32_t kind) override;
    bool classNotFound(const UUID&) override { return false; }
    void registryChanged(const char* registryName, uint32_t kind) override;
    bool registryNotFound(const char*) override { return false; }

    // SymbolManager
    bool isMapped(uint32_t id) override;
    uint32_t lookup(const char* text) override;
    uint32_t intern(const char* text) override;
    uint32_t map(const char* text, uint32_t id) override;
    uint32_t nameLength(uint32_t id) override;
    uint32_t createUnique() override;
    const char* name(uint32_t id) override;

private:
    void askProvider(ClassFactory* factory);
    void flushPendingProviders();

    AVLMap<String, uint32_t> mIds;
    AVLMap<uint32_t, String> mNames;
    uint32_t mNextDynamic = kSymbolDynamic;
    // Providers installed while a class registry was being read.
    Vector<Ptr<ClassFactory>> mPending;
    bool mFlushing = false;
    int mRegistryDepth = 0;
    Ptr<FactoryManager> mFactoryManager;
};

} // namespace ZUtils
