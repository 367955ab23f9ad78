// A private HOME and XDG_CONFIG_HOME for one test (the registry store and the file
// store then read and write only there), removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class PrivateConfigHome {
public:
    PrivateConfigHome()
    {
        char pattern[] = "/tmp/zutils-config-XXXXXX";
        mFolder = mkdtemp(pattern);
        remember("HOME");
        remember("XDG_CONFIG_HOME");
        setenv("HOME", mFolder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (mFolder + "/.config").c_str(), 1);
    }
    ~PrivateConfigHome()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            unsetenv(name);
        for (const auto& [name, value] : mSaved)
            setenv(name.c_str(), value.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    PrivateConfigHome(const PrivateConfigHome&) = delete;
    PrivateConfigHome& operator=(const PrivateConfigHome&) = delete;

    const std::string& folder() const { return mFolder; }
    std::string registryFile() const { return mFolder + "/.config/zregistry/user.reg"; }

private:
    void remember(const char* name)
    {
        if (const char* value = getenv(name))
            mSaved.emplace_back(name, value);
    }

    std::string mFolder;
    std::vector<std::pair<std::string, std::string>> mSaved;
};

inline std::string fileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
