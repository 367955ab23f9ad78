/*
 * Binds names to 32-bit ids, one to one, through two maps that mirror each other. Names come from
 * callers and from installed SymbolProvider classes, which are asked at construction or when their
 * factory is announced. While a class registry loads, newly announced providers wait in mPending;
 * the end of the outermost load, or the next lookup, intern or map, asks them.
 */
#include <string.h>

#include "zutils/Enumerators.h"
#include "zutils/LogSite.h"
#include "zutils/UUID.h"

#include "SymbolManagerImpl.h"
#include "zutils/InstalledClasses.h"

namespace ZUtils {

namespace {

constexpr const char* kUnknownName = "<unknown>";

} // namespace

SymbolManagerImpl::SymbolManagerImpl() : mFactoryManager(CFactoryManager())
{
    // Bound before any provider is asked, so that no provider can take these ids or names first.
    map("ZUtils::SymbolInvalid", kSymbolInvalid);
    map("ZUtils::SymbolDynamic", kSymbolDynamic);
    if (!mFactoryManager)
        return;
    forEachInstalledFactory(mFactoryManager.get(), SymbolProvider::kIID,
                            [&](ClassFactoryExt* factory) { askProvider(factory); });
    mFactoryManager->addListener(static_cast<FactoryManagerListener*>(this));
}

SymbolManagerImpl::~SymbolManagerImpl()
{
    if (mFactoryManager)
        mFactoryManager->removeListener(static_cast<FactoryManagerListener*>(this));
}

// Creates a provider from its factory and lets it map its symbols; a provider that
// cannot be created is skipped.
void SymbolManagerImpl::askProvider(ClassFactory* factory)
{
    ErrorSuppression quiet(kClassNotAvailable);
    Ptr<SymbolProvider> provider;
    if (succeeded(factory->createInstance(nullptr, SymbolProvider::kIID, provider.putVoid())) && provider)
        provider->addSymbols(this);
}

void SymbolManagerImpl::flushPendingProviders()
{
    // A provider's addSymbols may call map, which comes back here; without this guard the same
    // provider would be asked again without end.
    if (mFlushing)
        return;
    mFlushing = true;
    // Providers may install further providers while they are asked: take the list
    // as it grows.
    for (uint32_t i = 0; i < mPending.count(); ++i) {
        // Held by a reference of its own, as additions to mPending during the call may move the
        // list's storage.
        Ptr<ClassFactory> factory = mPending[i];
        askProvider(factory.get());
    }
    mPending.purge();
    mFlushing = false;
}

void SymbolManagerImpl::factoryAdded(const UUID& clsid, uint32_t kind)
{
    if (kind != FactoryAvailable || !mFactoryManager)
        return;
    Ptr<ClassFactoryExt> factory;
    {
        ErrorSuppression quiet(kClassNotAvailable);
        if (failed(mFactoryManager->getFactoryExt(clsid, factory.put())) || !factory)
            return;
    }
    const uint32_t count = factory->interfaceCount();
    for (uint32_t i = 0; i < count; ++i) {
        UUID id;
        if (failed(factory->getInterface(i, id)) || id != SymbolProvider::kIID)
            continue;
        if (mRegistryDepth != 0)
            mPending.add(Ptr<ClassFactory>(factory.get()));
        else
            askProvider(factory.get());
        return;
    }
}

// Loads may nest: loading, loading, loaded, loaded takes the depth through 1, 2, 1, 0, and only
// the last one flushes. A loaded event with no load open is ignored.
void SymbolManagerImpl::registryChanged(const char*, uint32_t kind)
{
    if (kind == RegistryLoading) {
        ++mRegistryDepth;
    } else if (kind == RegistryLoaded && mRegistryDepth > 0) {
        if (--mRegistryDepth == 0)
            flushPendingProviders();
    }
}

bool SymbolManagerImpl::isMapped(uint32_t id)
{
    return mNames.find(id) != nullptr;
}

uint32_t SymbolManagerImpl::lookup(const char* text)
{
    flushPendingProviders();
    if (!text)
        return kSymbolInvalid;
    const uint32_t* id = mIds.find(String(text));
    return id ? *id : kSymbolInvalid;
}

uint32_t SymbolManagerImpl::intern(const char* text)
{
    flushPendingProviders();
    if (!text)
        return kSymbolInvalid;
    if (const uint32_t* id = mIds.find(String(text)))
        return *id;
    // Passes over ids that were bound explicitly through map; the first call also passes
    // kSymbolDynamic, which the constructor bound.
    while (isMapped(mNextDynamic))
        ++mNextDynamic;
    uint32_t id = mNextDynamic++;
    return map(text, id);
}

// Refuses a binding that would break the one-to-one rule. Once "a" is bound to 5, binding it to 5
// again gives 5, while "b" to 5 or "a" to 6 logs an error and gives kSymbolInvalid.
uint32_t SymbolManagerImpl::map(const char* text, uint32_t id)
{
    flushPendingProviders();
    if (!text)
        return kSymbolInvalid;
    String key(text);
    if (const String* bound = mNames.find(id)) {
        if (*bound == key)
            return id;
        Z_LOG_ERROR("symbols", "Cannot map %s to 0x%08x as the symbol has already been mapped to %s", text, id,
                    bound->utf8());
        return kSymbolInvalid;
    }
    if (const uint32_t* bound = mIds.find(key)) {
        Z_LOG_ERROR("symbols", "Cannot map %s to 0x%08x as the string has already been mapped to 0x%08x", text, id,
                    *bound);
        return kSymbolInvalid;
    }
    if (!mIds.insert(key, id))
        return kSymbolInvalid;
    if (!mNames.insert(id, key)) {
        // Undone so that the two maps keep agreeing.
        mIds.remove(key);
        return kSymbolInvalid;
    }
    return id;
}

uint32_t SymbolManagerImpl::nameLength(uint32_t id)
{
    // Counts bytes, not code points; an unmapped id gives 9, the length of kUnknownName.
    return static_cast<uint32_t>(strlen(name(id)));
}

uint32_t SymbolManagerImpl::createUnique()
{
    UUID unique;
    unique.create();
    char text[UUID::kTextLength + 1];
    unique.encode(text);
    return intern(text);
}

const char* SymbolManagerImpl::name(uint32_t id)
{
    const String* bound = mNames.find(id);
    return bound ? bound->utf8() : kUnknownName;
}

} // namespace ZUtils
