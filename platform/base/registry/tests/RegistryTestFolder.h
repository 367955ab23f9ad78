// A private XDG_CONFIG_HOME for one test, removed afterwards.
#pragma once

#include <string>

#include "ztest/TestSupport.h"

class RegistryTestFolder {
public:
    const std::string& path() const { return mFolder.path(); }

private:
    ZTest::TempFolder mFolder;
    ZTest::ScopedEnvironment mConfigHome{"XDG_CONFIG_HOME", mFolder.path()};
};
