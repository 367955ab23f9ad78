// The editor plug-ins' scene object manager, one service made by class id
// (kSceneMgrClass): for an attribute id it gives the attribute's description (display
// name, value description, value type), gathered from the class description of the
// object's entry, from the descriptions that scene plug-ins offer, and for draw states
// from the draw library's state describer. It is also a help plug-in and a plug-in
// loader ("Scene") that the host tells of every installed scene plug-in.
//
//     ZUtils::Ptr<ZStudio::SceneMgr> scenes(ZStudio::kSceneMgrClass);
//     uint32_t id = 0x3000F;
//     ZUtils::Ptr<ZStudio::AttrDesc> shown;
//     if (scenes && ZUtils::succeeded(scenes->getAttrDesc(entry, id, shown.put())))
//         shown->getName();   // "Local Box"
#pragma once

#include <stdint.h>

#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/HostGizmos.h"
#include "zutils/Collectors.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Entry;

class SceneMgr : public ZUtils::Unknown {
public:
    Z_INTERFACE(SceneMgr, ZUtils::Unknown, "{3C1F972C-4D02-11D8-80D0-000D6104A52E}");
    // 0 and a new description (with a reference) when any source knows the id;
    // kFailure with `out` untouched when none does. `entry` (may be null) is the
    // entry of the object that owns the attribute.
    virtual ZUtils::Result getAttrDesc(Entry* entry, uint32_t& attributeId, AttrDesc** out) = 0;
};
inline constexpr ZUtils::UUID kSceneMgrClass = ZUtils::UUID::literal("{3C1F972D-4D02-11D8-80D0-000D6104A52E}");

// A plug-in that the host tells of the classes implementing the interfaces it
// registers: at start for every such class, later as classes are installed or removed.
class PluginLoader : public ZUtils::Unknown {
public:
    Z_INTERFACE(PluginLoader, ZUtils::Unknown, "{FEC99E5E-4C21-11D8-80D0-000D6104A52E}");
    virtual const char* getName() = 0;
    virtual ZUtils::Result query() = 0;
    virtual ZUtils::Result notify(ZUtils::Unknown* first, ZUtils::Unknown* second) = 0;
    // `object` is an instance of the class `classId`, which implements `interfaceId`.
    virtual ZUtils::Result classInstalled(const ZUtils::UUID& interfaceId, const ZUtils::UUID& classId,
                                          ZUtils::Unknown* object, bool installed) = 0;
    // Adds the interface ids the loader wants to hear of.
    virtual ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) = 0;
};

} // namespace ZStudio
