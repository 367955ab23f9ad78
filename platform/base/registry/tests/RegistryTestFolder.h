// A private XDG_CONFIG_HOME for one test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class RegistryTestFolder {
public:
    RegistryTestFolder()
    {
        char pattern[] = "/tmp/zregistry-test-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        hadPrevious_ = previous != nullptr;
        if (previous)
            previous_ = previous;
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    ~RegistryTestFolder()
    {
        if (hadPrevious_)
            ::setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& path() const { return folder_; }

private:
    std::string folder_;
    std::string previous_;
    bool hadPrevious_ = false;
};
