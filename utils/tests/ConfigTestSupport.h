// A private HOME and XDG_CONFIG_HOME for one test (the registry store and the file
// store then read and write only there), removed afterwards.
#pragma once

#include <string>

#include "ztest/TestSupport.h"

class PrivateConfigHome {
public:
    const std::string& folder() const { return mFolder.path(); }
    std::string registryFile() const { return mFolder / ".config/zregistry/user.reg"; }

private:
    ZTest::TempFolder mFolder;
    ZTest::ScopedEnvironment mHome{"HOME", mFolder.path()};
    ZTest::ScopedEnvironment mConfigHome{"XDG_CONFIG_HOME", mFolder / ".config"};
};
