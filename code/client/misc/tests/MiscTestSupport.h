// Helpers of the application services' tests.
#pragma once

#include "zutils/Config.h"

namespace MiscTest {

// Removes a section of the default configuration store with its values.
inline void removeSection(const char* section)
{
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> top;
    if (ZUtils::succeeded(config->openEntry("", false, top.put())) && top)
        top->removeChild(section);
}

} // namespace MiscTest
