// The factory manager's component-registry operations: reading ".zcom" files and
// entering a stand-by factory for every class they declare.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <new>

#include "zutils/ClassDesc.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"

#include "ComponentCategories.h"
#include "EnumClasses.h"
#include "FactoryManagerImpl.h"
#include "ProxyClassFactoryImpl.h"

namespace ZUtils {

namespace {

// Copies the text into the caller's buffer when both length and buffer are given,
// cut (and terminated) at *length bytes; *length becomes the size the text needs.
void giveText(const char* text, uint32_t* length, char* buffer)
{
    // Both pointers are needed even to learn the size: a null buffer leaves *length as it was.
    if (!length || !buffer)
        return;
    const uint32_t needed = static_cast<uint32_t>(strlen(text)) + 1;
    if (*length > 0) {
        // For "ab.zcom", which needs 8 bytes, a *length of 4 gives "ab." with its terminator, and
        // *length comes back as 8. A returned value above the one passed in tells the caller that
        // the text was cut. Passing 0 writes no text and only reports the size.
        const uint32_t count = needed < *length ? needed : *length;
        memcpy(buffer, text, count);
        buffer[count - 1] = '\0';
    }
    *length = needed;
}

// The file's bytes; empty when it cannot be read.
Vector<char> readWholeFile(const char* path)
{
    Vector<char> text;
    FILE* file = fopen(path, "rbe");
    if (!file)
        return text;
    // The whole file read at once into the vector's storage: appending block by block
    // copies element by element, and again each time the vector grows.
    struct stat status;
    // Files that report no size, or 0x7FFFFFFF bytes and more, are left to the block loop below.
    // The upper bound also keeps the cast to 32 bits exact.
    if (fstat(fileno(file), &status) == 0 && status.st_size > 0 && status.st_size < 0x7FFFFFFF) {
        const uint32_t size = static_cast<uint32_t>(status.st_size);
        // The second sizeTo() trims the vector to the bytes really read, in case the file gave
        // fewer than its reported size. If the first one fails, nothing has been read yet and the
        // block loop starts at the beginning of the file.
        if (text.sizeTo(size))
            text.sizeTo(static_cast<uint32_t>(fread(text.data(), 1, size, file)));
    }
    // What the size did not tell (a file without one, or one that grew) is appended.
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0) {
        if (!text.add(block, static_cast<uint32_t>(got))) {
            // A partly read text is thrown away, because the caller takes any non-empty text for
            // the whole registry and would enter only some of its classes.
            text.clear();
            break;
        }
    }
    if (ferror(file)) {
        Z_LOG_ERROR("com", "%s: while reading registry", strerror(errno));
        text.clear();
    }
    fclose(file);
    return text;
}

RegistryRecord* newRecord(const RegistryPath& path)
{
    void* storage = CAllocator::theAllocator()->allocate(sizeof(RegistryRecord));
    if (!storage)
        return nullptr;
    // Built in place in the allocator's storage, so it has to be destroyed through deleteRecord()
    // and not with a plain delete.
    RegistryRecord* record = new (storage) RegistryRecord;
    record->name = path.name;
    record->folder = path.folder;
    return record;
}

void deleteRecord(RegistryRecord* record)
{
    record->~RegistryRecord();
    CAllocator::theAllocator()->free(record);
}

} // namespace

void FactoryManagerImpl::notifyRegistry(const char* name, uint32_t kind)
{
    for (uint32_t i = 0; FactoryManagerListener* listener = listenerAt(i); ++i)
        listener->registryChanged(name, kind);
}

void FactoryManagerImpl::loadStartRegistries()
{
    // A failure here is only logged, and the start goes on without the registry's classes.
    if (failed(loadRegistry("zsdk.zcom", nullptr, nullptr)))
        Z_LOG_ERROR("com", "Cannot load zsdk.zcom class registry");
    // The two registries below may be absent: their kFileNotFound errors are suppressed while this
    // object lives, and their results are not looked at.
    ErrorSuppression optional(kFileNotFound);
    loadRegistry("zsdk_win32.zcom", nullptr, nullptr);
    loadRegistry("ztools.zcom", nullptr, nullptr);
}

Result FactoryManagerImpl::bindToStandBy(const UUID& clsid, ProxyClassFactory* standBy, ClassFactoryExt* factory)
{
    const Result result = standBy->setFactory(factory);
    // Listeners hear that the class is available only after the stand-by has accepted the factory;
    // otherwise they are told it was not bound, and the caller gets the stand-by's own result.
    if (failed(result)) {
        notifyFactory(clsid, FactoryManagerListener::FactoryNotBound);
        return result;
    }
    notifyFactory(clsid, FactoryManagerListener::FactoryAvailable);
    return kSuccess;
}

// Tries the sources in a fixed order: registry loaders, then a file, then the listeners. The first
// loader to succeed ends the search, and a file that is found decides the result by itself, even
// when reading or parsing it fails.
Result FactoryManagerImpl::loadRegistry(const char* path, uint32_t* nameLength, char* nameBuffer)
{
    Result loaderFailure = kSuccess;
    // During the manager's start this whole step is left out. A registry loaded twice is still
    // noticed then, by the check in parseRegistry().
    if (mStarted.load()) {
        const RegistryPath split = splitRegistryPath(path);
        bool loaded;
        {
            std::lock_guard<std::mutex> guard(mData->lock);
            loaded = mData->registries.find(split.name) != nullptr;
        }
        if (loaded) {
            notifyRegistry(split.name.utf8(), FactoryManagerListener::RegistryLoadedBefore);
            return kRegistryAlreadyLoaded;
        }
        for (Ptr<ClassFactoryExt>& factory : factoriesOf(RegistryLoader::kIID)) {
            Ptr<RegistryLoader> loader;
            // A loader that cannot be created is passed over and leaves no trace in the final
            // error.
            if (failed(createInstanceFromFactory(factory.get(), nullptr, RegistryLoader::kIID, loader.putVoid())))
                continue;
            const Result result = loader->loadRegistry(path, nameLength, nameBuffer);
            if (succeeded(result))
                return kSuccess;
            // Kept for the error at the end, where it takes the place of kFileNotFound. If two
            // loaders fail, the later one's result is reported.
            loaderFailure = result;
        }
    }

    const String found = findRegistryFile(path);
    if (!found.empty()) {
        Vector<char> text = readWholeFile(found.utf8());
        if (text.empty())
            return kFailure;
        const Result result = parseRegistry(found.utf8(), text.begin(), text.count());
        if (succeeded(result))
            giveText(splitRegistryPath(found.utf8()).name.utf8(), nameLength, nameBuffer);
        return result;
    }

    // The last resort: a listener that answers true has dealt with the registry, and the call
    // counts as a success.
    for (uint32_t i = 0; FactoryManagerListener* listener = listenerAt(i); ++i) {
        if (listener->registryNotFound(path))
            return kSuccess;
    }
    return raiseErrorf(failed(loaderFailure) ? loaderFailure : kFileNotFound, gComCategory.id(),
                       "Trying to load registry, %s", path ? path : "");
}

Result FactoryManagerImpl::findRegistry(const char* path, uint32_t* pathLength, char* pathBuffer)
{
    const String found = findRegistryFile(path);
    if (!found.empty()) {
        giveText(found.utf8(), pathLength, pathBuffer);
        return kSuccess;
    }
    // Without a file on disk the name may still belong to a loaded registry, for example one whose
    // text was handed directly to parseRegistry().
    const RegistryPath split = splitRegistryPath(path);
    String full;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        RegistryRecord* const* record = mData->registries.find(split.name);
        if (!record)
            return kFileNotFound;
        // The path is put together under the lock, because unloading frees the record. Folders
        // "/a" and "/a/" both give "/a/x.zcom" for a registry named "x.zcom".
        full = (*record)->folder;
        full += full.endsWith(String("/")) ? "" : "/";
        full += (*record)->name;
    }
    giveText(full.utf8(), pathLength, pathBuffer);
    return kSuccess;
}

// `path` only supplies the registry's name and folder; no file is opened here, so the text may
// come from anywhere.
Result FactoryManagerImpl::parseRegistry(const char* path, const char* text, uint32_t length)
{
    const RegistryPath split = splitRegistryPath(path);
    RegistryRecord* record = nullptr;
    bool loadedBefore = false;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        // The check and the insert share one lock, so of two threads loading the same name only
        // one gets to enter a record. The other reports the registry as loaded before.
        loadedBefore = mData->registries.find(split.name) != nullptr;
        if (!loadedBefore) {
            record = newRecord(split);
            if (record && !mData->registries.insert(split.name, record)) {
                deleteRecord(record);
                // A null record stands for both failures, no storage and no room in the map, and
                // is reported once the lock is left.
                record = nullptr;
            }
        }
    }
    if (loadedBefore) {
        notifyRegistry(split.name.utf8(), FactoryManagerListener::RegistryLoadedBefore);
        return kRegistryAlreadyLoaded;
    }
    if (!record)
        return raiseError(kFailure, "Not enough memory to load a class registry", gComCategory.id());

    notifyRegistry(split.name.utf8(), FactoryManagerListener::RegistryLoading);
    ClassDesc entry;
    uint32_t position = 0;
    while (entry.parse(text, length, position)) {
        // The stand-by factory takes the entry over; the next one is read into a cleared entry.
        const UUID clsid = entry.clsid();
        // The class id was copied out first, since the entry is given away here. The stand-by also
        // receives the record, through which getClassRegistry() later finds the registry's name.
        Ptr<ProxyClassFactory> standBy = ZUtils::make<ProxyClassFactoryImpl>(record, std::move(entry));
        if (!standBy)
            return raiseError(kFailure, "Not enough memory to load a class registry", gComCategory.id());
        // Called without the lock, because addFactory() takes the same non-recursive mutex itself
        // and then notifies listeners.
        const Result result = addFactory(clsid, standBy.get());
        if (failed(result))
            return result;
        std::lock_guard<std::mutex> guard(mData->lock);
        // This list is what unloadRegistry() and enumRegistryClasses() go by to know which classes
        // the registry declared.
        record->factories.add(standBy);
    }
    notifyRegistry(split.name.utf8(), FactoryManagerListener::RegistryLoaded);
    return kSuccess;
}

Result FactoryManagerImpl::unloadRegistry(const char* path)
{
    const RegistryPath split = splitRegistryPath(path);
    RegistryRecord* record = nullptr;
    // Released once the lock is left: their destructors may run.
    Vector<Ptr<ClassFactoryExt>> removed;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        RegistryRecord** found = mData->registries.find(split.name);
        if (found) {
            record = *found;
            // Out of the map first, so that no later lookup by name can reach a record about to be
            // freed.
            mData->registries.remove(split.name);
        }
        for (uint32_t i = 0; record && i < record->factories.count(); ++i) {
            ClassFactoryExt* standBy = record->factories[i].get();
            UUID clsid;
            standBy->getCLSID(clsid);
            Ptr<ClassFactoryExt>* installed = mData->classes.find(clsid);
            // The class id may by now be free or held by a different factory. Only an entry that
            // is this registry's own stand-by is taken out.
            if (!installed || installed->get() != standBy)
                continue;
            // Takes a reference before the table's own is dropped in the next step.
            removed.add(*installed);
            mData->classes.remove(clsid);
            for (auto& node : mData->interfaces) {
                Vector<RankedFactory>& list = node.value;
                for (uint32_t j = 0; j < list.count(); ++j) {
                    if (list[j].factory == standBy) {
                        list.removeAtOrdered(j);
                        break;
                    }
                }
            }
        }
    }
    if (!record)
        return raiseError(kWrongKind, nullptr, gComCategory.id());
    // Drops the references taken from the class table. The record's own list still holds the
    // stand-by factories until deleteRecord() destroys it, which also happens without the lock.
    removed.clear();
    deleteRecord(record);
    notifyRegistry(split.name.utf8(), FactoryManagerListener::RegistryUnloaded);
    return kSuccess;
}

Result FactoryManagerImpl::getClassRegistry(const UUID& clsid, uint32_t* nameLength, char* nameBuffer)
{
    Ptr<ClassFactoryExt> installed;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        Ptr<ClassFactoryExt>* found = mData->classes.find(clsid);
        if (!found)
            return kClassNotAvailable;
        installed = *found;
    }
    Ptr<ProxyClassFactory> standBy;
    // A factory installed directly, without a stand-by, belongs to no registry and gives
    // kWrongKind; a class id that is not installed at all gives kClassNotAvailable.
    if (failed(standBy.query(installed.get())))
        return kWrongKind;
    giveText(standBy->getRegistry()->name.utf8(), nameLength, nameBuffer);
    return kSuccess;
}

Result FactoryManagerImpl::getRegistries(Unknown** out)
{
    *out = nullptr;
    CStringCollector names;
    if (!names)
        return lastError();
    // Held for the whole walk, since `name` points into a map node that unloading would remove.
    std::lock_guard<std::mutex> guard(mData->lock);
    for (auto& node : mData->registries) {
        const char* name = node.key.utf8();
        names->add(1, &name);
    }
    *out = names.detach();
    return kSuccess;
}

Result FactoryManagerImpl::enumRegistryClasses(const char* registryName, EnumUnknown** out)
{
    *out = nullptr;
    const RegistryPath split = splitRegistryPath(registryName);
    Vector<Ptr<ProxyClassFactory>> factories;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        RegistryRecord** record = mData->registries.find(split.name);
        if (!record)
            return kWrongKind;
        // Copying the list adds a reference to each stand-by, so the enumerator can be filled
        // without the lock even if the registry is unloaded meanwhile.
        factories = (*record)->factories;
    }
    EnumClasses* classes = EnumClasses::create();
    if (!classes)
        return kFailure;
    for (Ptr<ProxyClassFactory>& factory : factories) {
        // The classes come out ranked by priority, with the order of declaration kept only among
        // equals.
        if (!classes->add(factory.get())) {
            classes->release();
            return kFailure;
        }
    }
    *out = classes;
    return kSuccess;
}

} // namespace ZUtils
