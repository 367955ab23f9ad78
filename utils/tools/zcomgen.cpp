// Writes a component registry file (".zcom") that declares the classes of plug-ins,
// taken from the plug-ins' own registration tables, so that the file cannot drift
// from the code:
//
//     zcomgen <output.zcom> [<plug-in file> <library name> <major> <minor> <debug library or ->]...
//
// Each plug-in is loaded; every class it installs is written as one entry with the
// library name, versions and debug library name given for it. Classes installed by the
// shared libraries the plug-in links (the mathematics library, say) are loaded with it
// but are not its own: they register with no library name and their factory's code lies
// outside the plug-in's file. A class of the plug-in whose registration names another
// library (or none) is an error: the loader would not accept its factory as the class's
// own. A class that a registry read at start already declares is answered by its
// stand-by factory, which carries the registry's library name.
#include <dlfcn.h>
#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "zregistry/AtomicFile.h"
#include "zutils/ClassDesc.h"
#include "zutils/FactoryManager.h"
#include "zutils/Implement.h"
#include "zutils/ProgramArguments.h"

namespace {

// Collects the classes that become available while a plug-in is loaded.
class ClassRecorder final : public ZUtils::Implement<ZUtils::FactoryManagerListener> {
public:
    void factoryAdded(const ZUtils::UUID& clsid, uint32_t kind) override
    {
        if (kind != FactoryEntered && kind != FactoryAvailable)
            return;
        for (const ZUtils::UUID& known : classes) {
            if (known == clsid)
                return;
        }
        classes.push_back(clsid);
    }
    bool classNotFound(const ZUtils::UUID&) override { return false; }
    void registryChanged(const char*, uint32_t) override {}
    bool registryNotFound(const char*) override { return false; }

    std::vector<ZUtils::UUID> classes;
};

struct Plugin {
    const char* file;
    const char* library;
    uint32_t major;
    uint32_t minor;
    const char* debugLibrary;
};

// True when the code of a component (its table of operations) lies in the loaded file.
bool definedIn(void* handle, const void* component)
{
    link_map* map = nullptr;
    Dl_info info;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return false;
    const void* operations = *static_cast<void* const*>(component);
    return dladdr(operations, &info) != 0 && reinterpret_cast<ElfW(Addr)>(info.dli_fbase) == map->l_addr;
}

int fail(const std::string& message)
{
    fprintf(stderr, "zcomgen: %s\n", message.c_str());
    return 1;
}

// Appends the entries of one plug-in's classes to `out`.
bool describePlugin(ZUtils::FactoryManager* manager, const Plugin& plugin, std::string& out, std::string& error)
{
    ClassRecorder* recorder = new (ZUtils::CAllocator::theAllocator()) ClassRecorder;
    manager->addListener(recorder);
    void* handle = dlopen(plugin.file, RTLD_NOW | RTLD_LOCAL);
    manager->removeListener(recorder);
    const std::vector<ZUtils::UUID> classes = recorder->classes;
    recorder->release();
    if (!handle) {
        const char* reason = dlerror();
        error = std::string("cannot load ") + plugin.file + ": " + (reason ? reason : "unknown error");
        return false;
    }
    bool installsAny = false;
    for (const ZUtils::UUID& clsid : classes) {
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        if (ZUtils::failed(manager->getFactoryExt(clsid, factory.put()))) {
            error = std::string(plugin.file) + ": a class lost its factory";
            return false;
        }
        ZUtils::ClassDesc entry(factory.get());
        if (entry.libraryName().empty() && !definedIn(handle, factory.get()))
            continue;
        installsAny = true;
        if (entry.libraryName() != plugin.library) {
            error = std::string("class ") + entry.className().utf8() + " of " + plugin.file + " registers library '" +
                    entry.libraryName().utf8() + "', expected '" + plugin.library + "'";
            return false;
        }
        if (strcmp(plugin.debugLibrary, "-") != 0)
            entry.setDebugLibraryName(plugin.debugLibrary);
        entry.setMajorVersion(plugin.major);
        entry.setMinorVersion(plugin.minor);

        char* text = nullptr;
        size_t size = 0;
        FILE* stream = open_memstream(&text, &size);
        if (!stream) {
            error = "out of memory";
            return false;
        }
        entry.print(stream);
        fclose(stream);
        out.append(text, size);
        free(text);
    }
    if (!installsAny) {
        error = std::string(plugin.file) + " installs no class";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    ZUtils::ProgramArguments arguments(
        "usage: zcomgen <output.zcom> [<plug-in> <library> <major> <minor> <debug library|->]...\n"
        "Writes the component registry file of the plug-ins from their registration tables.");
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    const std::vector<std::string>& words = arguments.operands();
    if (words.empty() || (words.size() - 1) % 5 != 0)
        return arguments.refuse();

    std::string text = "# Component registry written by the build from the libraries' registration tables.\n";
    ZUtils::CFactoryManager manager;
    if (!manager)
        return fail("the factory manager did not start");
    for (size_t i = 1; i < words.size(); i += 5) {
        const Plugin plugin{words[i].c_str(), words[i + 1].c_str(),
                            uint32_t(strtoul(words[i + 2].c_str(), nullptr, 10)),
                            uint32_t(strtoul(words[i + 3].c_str(), nullptr, 10)), words[i + 4].c_str()};
        std::string error;
        if (!describePlugin(manager.get(), plugin, text, error))
            return fail(error);
    }
    if (const int error = ZRegistry::writeFileAtomically(words[0], text, 0644))
        return fail("cannot write " + words[0] + ": " + strerror(error));
    return 0;
}
