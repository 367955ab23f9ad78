// The classes of the test plug-ins, as the tests and the plug-ins see them.
#pragma once

#include "zutils/Unknown.h"

namespace ZTest {

// Tells which build of a plug-in made the object.
class PluginProbe : public ZUtils::Unknown {
public:
    Z_INTERFACE(PluginProbe, ZUtils::Unknown, "{BD47FFDB-3A77-451A-88D8-24D28EF8D6E8}");
    // "release" or "debug" for the two builds of ztestplugin, "versioned" for ztestversioned.
    virtual const char* build() = 0;
};

// "ZTest::CPluginProbe", library "ztestplugin" (debug build: file ztestplugin_d.so).
inline constexpr ZUtils::UUID kPluginProbeClass = ZUtils::UUID::literal("{DA1E32C7-0B43-4A99-93D0-CF3CBB3DE7FC}");
// "ZTest::CVersionedProbe", library "ztestversioned" version 2.3 (file ztestversioned23.so).
inline constexpr ZUtils::UUID kVersionedProbeClass = ZUtils::UUID::literal("{CFB4C2C8-D00B-4C97-9409-AF3583AA9D80}");

} // namespace ZTest
