/*
 * Loads a shared library and runs its exports over a linked string stack that call() builds,
 * passes by address and then drains.
 */
#include "PluginLibrary.h"

#include <dlfcn.h>

#include <cstring>

#include "zsetuphost/InstallerStack.h"

namespace ZSetupApp {

PluginLibrary::~PluginLibrary()
{
    if (handle_)
        dlclose(handle_);
}

bool PluginLibrary::open(const std::string& path)
{
    // RTLD_NOW makes unresolved functions fail here, not in a later call; RTLD_LOCAL keeps the
    // plug-in's symbols out of libraries loaded afterwards.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        error_ = reason ? reason : "cannot be loaded";
        return false;
    }
    return true;
}

void* PluginLibrary::symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

std::vector<std::string> PluginLibrary::call(const char* name, const std::vector<std::string>& arguments,
                                             void* parentWindow)
{
    auto function = reinterpret_cast<ZSetupInstallerExport>(symbol(name));
    if (!function) {
        error_ = std::string("no export ") + name;
        return {};
    }
    ZSetupStackNode* top = nullptr;
    // Walking backwards leaves the first argument on top: {"a", "b"} pushes b, then a. Text beyond
    // 1023 bytes is cut.
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
        ZSetupStackNode* node = ZSetup::allocateNode(kStringSize);
        std::strncpy(node->text, argument->c_str(), kStringSize - 1);
        node->next = top;
        top = node;
    }
    char variables[16] = {};
    function(parentWindow, kStringSize, variables, &top);
    std::vector<std::string> results;
    // Arguments the export left unpopped come out here too, below whatever it pushed. Text and
    // next are taken before the node is freed.
    while (top) {
        ZSetupStackNode* node = top;
        results.emplace_back(node->text);
        top = node->next;
        ZSetup::freeNode(node);
    }
    return results;
}

} // namespace ZSetupApp
