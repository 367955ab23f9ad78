// An installer plug-in as the installer host loads it: the shared library opened by
// path, its exports found by name and called through the installer's convention, the
// arguments pushed on a string stack of the host's own in reverse order and the results
// popped, the last pushed first.
#pragma once

#include <string>
#include <vector>

#include "zsetuphost/InstallerHost.h"

namespace ZSetupApp {

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // False, with the loader's reason in error(), when the file is no plug-in.
    bool open(const std::string& path);
    bool isOpen() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // The named symbol, or null.
    void* symbol(const char* name) const;

    // Calls the export with `arguments` in the order it pops them and `parentWindow` as
    // the installer's main window; every text left on the stack, the last pushed first.
    // An export the library lacks gives nothing and sets error().
    std::vector<std::string> call(const char* name, const std::vector<std::string>& arguments,
                                  void* parentWindow = nullptr);

    static constexpr int kStringSize = 1024;

private:
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace ZSetupApp
