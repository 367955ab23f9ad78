#include "ProxyClassFactoryImpl.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include "zsys23.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"
#include "zutils/Locks.h"
#include "zutils/LogSite.h"

#include "ComponentCategories.h"
#include "LibraryLoader.h"
#include "RegistryRecord.h"

namespace ZUtils {

namespace {

// Whether the factory was made by the running program itself rather than by a plug-in:
// its virtual table lies in the program's file. A program may stand in for a class that
// a registry places in a library (a host's own class, a test's double).
bool madeByTheProgram(ClassFactoryExt* factory)
{
    Dl_info program{};
    Dl_info maker{};
    const void* programHeaders = reinterpret_cast<const void*>(getauxval(AT_PHDR));
    const void* table = *reinterpret_cast<void* const*>(factory);
    return programHeaders && dladdr(programHeaders, &program) && dladdr(table, &maker) &&
           maker.dli_fbase == program.dli_fbase;
}

} // namespace

ProxyClassFactoryImpl::ProxyClassFactoryImpl(RegistryRecord* registry, ClassDesc entry)
    : mEntry(std::move(entry)), mRegistry(registry), mLoadSection(ZIF_CreateCriticalSection())
{}

ProxyClassFactoryImpl::~ProxyClassFactoryImpl()
{
    ZIF_DestroyCriticalSection(mLoadSection);
}

Ptr<ClassFactoryExt> ProxyClassFactoryImpl::boundFactory()
{
    std::lock_guard<std::mutex> guard(mBindLock);
    return mBound;
}

bool ProxyClassFactoryImpl::releasing()
{
    std::lock_guard<std::mutex> guard(mBindLock);
    return mReleasing;
}

bool ProxyClassFactoryImpl::withdrawn()
{
    std::lock_guard<std::mutex> guard(mBindLock);
    return mWithdrawn;
}

// The library's static initialisers install the real factory, which the manager
// binds here. Attempts, first success ends: the primary name (the debug library
// when the debug runtime is selected) from the registry's folder, then from the
// installation folders; then the other name likewise. Only the third attempt
// reports its failure.
void ProxyClassFactoryImpl::loadLibrary()
{
    const bool debug = debugRuntimeSelected();
    const String& primary = debug ? mEntry.debugLibraryName() : mEntry.libraryName();
    const String& secondary = debug ? mEntry.libraryName() : mEntry.debugLibraryName();
    const char* folder = mRegistry && !mRegistry->folder.empty() ? mRegistry->folder.utf8() : nullptr;
    const uint32_t major = mEntry.majorVersion();
    const uint32_t minor = mEntry.minorVersion();

    CFactoryManager manager;
    if (!manager)
        return;
    Result result = kInvalidData;
    if (!primary.empty()) {
        result = manager->loadLibrary(primary.utf8(), folder, nullptr, true, major, minor);
        if (failed(result) && folder)
            result = manager->loadLibrary(primary.utf8(), nullptr, nullptr, true, major, minor);
    }
    if (failed(result) && !secondary.empty()) {
        result = manager->loadLibrary(secondary.utf8(), folder, nullptr, false, major, minor);
        if (failed(result) && folder)
            manager->loadLibrary(secondary.utf8(), nullptr, nullptr, true, major, minor);
    }
}

Result ProxyClassFactoryImpl::createInstance(Unknown* outer, const UUID& iid, void** out)
{
    if (Ptr<ClassFactoryExt> bound = boundFactory())
        return bound->createInstance(outer, iid, out);
    if (releasing()) {
        *out = nullptr;
        return kClassNotAvailable;
    }

    Ptr<ClassFactoryExt> bound;
    {
        CriticalSectionGuard guard(mLoadSection);
        bound = boundFactory();
        if (!bound) {
            loadLibrary();
            bound = boundFactory();
        }
    }

    if (!bound) {
        *out = nullptr;
        // A library whose registrations are gone and that loading does not bring back
        // has been finalised (the process is exiting): its classes are no longer there,
        // as a caller tidying up at exit expects.
        if (withdrawn()) {
            Z_LOG_DEBUG("com", "'%s' is gone with its finalised library", mEntry.className().utf8());
            return kClassNotAvailable;
        }
        return raiseErrorf(kClassNotAvailable, gComCategory.id(), "Trying to create '%s'", mEntry.className().utf8());
    }
    return bound->createInstance(outer, iid, out);
}

Result ProxyClassFactoryImpl::lockServer(bool lock)
{
    if (lock)
        addRef();
    else
        release();
    return kSuccess;
}

uint32_t ProxyClassFactoryImpl::interfaceCount()
{
    return mEntry.interfaces().count();
}

Result ProxyClassFactoryImpl::getInterface(uint32_t index, UUID& out)
{
    if (index >= mEntry.interfaces().count())
        return raiseError(kNoInterface, nullptr, gComCategory.id());
    out = mEntry.interfaces()[index];
    return kSuccess;
}

Result ProxyClassFactoryImpl::getInterfaces(EnumUUID** out)
{
    *out = nullptr;
    CUUIDCollector ids;
    if (!ids)
        return lastError();
    for (uint32_t i = 0; i < interfaceCount(); ++i) {
        UUID id;
        const Result result = getInterface(i, id);
        if (failed(result))
            return result;
        ids->add(1, &id);
    }
    *out = ids.detach();
    return kSuccess;
}

Result ProxyClassFactoryImpl::getCLSID(UUID& out)
{
    out = mEntry.clsid();
    return kSuccess;
}

const char* ProxyClassFactoryImpl::className()
{
    return mEntry.className().utf8();
}

const char* ProxyClassFactoryImpl::classDescription()
{
    return mEntry.description().utf8();
}

const char* ProxyClassFactoryImpl::libraryName()
{
    return mEntry.libraryName().utf8();
}

uint32_t ProxyClassFactoryImpl::priority()
{
    return mEntry.priority();
}

Result ProxyClassFactoryImpl::setFactory(ClassFactoryExt* factory)
{
    Ptr<ProxyClassFactory> standBy;
    if (factory && succeeded(standBy.query(factory)))
        return raiseError(kFailure, nullptr, gComCategory.id());
    // The factory given up is released after the lock: its last objects may go with it,
    // and what they release on their way may ask this proxy for an instance.
    Ptr<ClassFactoryExt> previous;
    {
        std::lock_guard<std::mutex> guard(mBindLock);
        mWithdrawn = !factory && mBound;
        previous = std::move(mBound);
        mBound = factory;
        mReleasing = previous && !factory;
    }
    previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(mBindLock);
        mReleasing = false;
    }
    if (!factory)
        return kSuccess;

    // The real factory describes the class from now on. The registry's debug library
    // name and versions stay: they name the library's file should it be loaded again.
    const ClassDesc declared = mEntry;
    mEntry.init(factory);
    mEntry.setDebugLibraryName(declared.debugLibraryName().utf8());
    mEntry.setMajorVersion(declared.majorVersion());
    mEntry.setMinorVersion(declared.minorVersion());
    if (mEntry.libraryName() == declared.libraryName() || madeByTheProgram(factory))
        return kSuccess;
    char id[UUID::kTextLength + 1];
    mEntry.clsid().encode(id);
    return raiseErrorf(kFailure, gComCategory.id(), "Detected probable duplicate CLSID usage (%s)", id);
}

} // namespace ZUtils
