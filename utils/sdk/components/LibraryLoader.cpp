// The factory manager's library operations: libraries are loaded with dlopen by
// absolute path only, from the folder asked for or the installation folders.
#include "LibraryLoader.h"

#include <dlfcn.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <string>

#include "zutils/Config.h"
#include "zutils/LogSite.h"

#include "ComponentCategories.h"
#include "FactoryManagerImpl.h"
#include "RegistryRecord.h"

namespace ZUtils {

namespace {

std::atomic<bool> sDebugRuntime{[] {
    int value = 0;
    return succeeded(readConfigInt(CDefaultConfig::theConfig(), "ZSDK", "DebugRuntime", &value)) && value != 0;
}()};

// The libraries this copy of the foundation loaded; kept (never unloaded by the
// manager itself) until freeLibrary or the end of the process.
struct LoadedLibraries {
    std::mutex lock;
    Vector<void*> handles;
};

LoadedLibraries& loadedLibraries()
{
    static LoadedLibraries* libraries = new LoadedLibraries; // outlives every static destructor
    return *libraries;
}

bool endsWith(const std::string& text, const char* suffix)
{
    const size_t length = strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

bool hasParentStep(const std::string& path)
{
    return path == ".." || path.rfind("../", 0) == 0 || endsWith(path, "/..") || path.find("/../") != std::string::npos;
}

// The files that may hold the library, in the order they are tried.
Vector<String> candidateFiles(const std::string& folder, const std::string& file)
{
    Vector<String> candidates;
    if (hasParentStep(folder) || hasParentStep(file))
        return candidates;
    if (!folder.empty() && folder[0] == '/') {
        candidates.add(String((folder + "/" + file).c_str()));
        return candidates;
    }
    for (const String& base : installationFolders()) {
        std::string path = base.utf8();
        if (!folder.empty())
            path += "/" + folder;
        candidates.add(String((path + "/" + file).c_str()));
    }
    return candidates;
}

} // namespace

String libraryFileName(const char* name, uint32_t major, uint32_t minor)
{
    std::string file = name ? name : "";
    if (endsWith(file, ".dll")) {
        file.replace(file.size() - 4, 4, ".so");
    } else {
        if (major != 0 || minor != 0)
            file += std::to_string(major) + std::to_string(minor);
        file += ".so";
    }
    return String(file.c_str());
}

bool debugRuntimeSelected()
{
    return sDebugRuntime.load();
}

void selectDebugRuntime(bool debug)
{
    sDebugRuntime.store(debug);
}

Result FactoryManagerImpl::loadLibrary(const char* name, const char* folder, void** handle, bool quiet, uint32_t major,
                                       uint32_t minor)
{
    if (handle)
        *handle = nullptr;
    // A name with a path brings its own folder when none is given.
    std::string base = name ? name : "";
    for (char& c : base) {
        if (c == '\\')
            c = '/';
    }
    std::string where = folder ? folder : "";
    const size_t slash = base.rfind('/');
    if (slash != std::string::npos) {
        if (where.empty())
            where = base.substr(0, slash);
        base = base.substr(slash + 1);
    }
    for (char& c : where) {
        if (c == '\\')
            c = '/';
    }
    while (where.size() > 1 && where.back() == '/')
        where.pop_back();

    const String file = libraryFileName(base.c_str(), major, minor);
    std::string message = strerror(ENOENT);
    void* loaded = nullptr;
    for (const String& candidate : candidateFiles(where, file.utf8())) {
        struct stat info;
        if (stat(candidate.utf8(), &info) != 0)
            continue;
        loaded = dlopen(candidate.utf8(), RTLD_NOW | RTLD_LOCAL);
        if (loaded)
            break;
        const char* error = dlerror();
        message = error ? error : "unknown error";
    }

    if (!loaded) {
        if (quiet)
            return kFailure;
        raiseErrorf(kFileNotFound, gUtilsCategory.id(), "Could not load library '%s': %s", file.utf8(),
                    message.c_str());
        return kFileNotFound;
    }
    {
        LoadedLibraries& libraries = loadedLibraries();
        std::lock_guard<std::mutex> guard(libraries.lock);
        libraries.handles.add(loaded);
    }
    if (handle)
        *handle = loaded;
    return kSuccess;
}

Result FactoryManagerImpl::freeLibrary(void* handle)
{
    {
        LoadedLibraries& libraries = loadedLibraries();
        std::lock_guard<std::mutex> guard(libraries.lock);
        const uint32_t index = libraries.handles.indexOf(handle);
        if (index != VectorBase::kNoIndex)
            libraries.handles.removeAtOrdered(index);
    }
    if (handle)
        dlclose(handle);
    return kSuccess;
}

Result FactoryManagerImpl::getSymbol(void* handle, const char* name, void** out)
{
    void* address = dlsym(handle, name);
    if (!address) {
        const std::string underscored = std::string("_") + name;
        address = dlsym(handle, underscored.c_str());
    }
    *out = address;
    if (address)
        return kSuccess;
    Z_LOG_ERROR("com", "Could not find symbol '%s'", name);
    return kFailure;
}

} // namespace ZUtils
