// How a handler takes data dropped in one of the editor host's trees: on an object of
// the tree (target given) or on the tree itself (target null). The kind texts name the
// tree the data comes from and the one it is dropped in ("zstudio:tree:scene"); the
// operation is "move" or "link"; file names from outside the program come as a string
// enumeration (ZUtils::EnumString). `perform` false only asks whether the drop would
// be taken (0); a result with the top bit set refuses it.
#pragma once

#include <stdint.h>

#include "zsdescriptions/ScenePlugins.h"
#include "zutils/Unknown.h"

namespace ZStudio {

inline constexpr const char* kSceneTreeKind = "zstudio:tree:scene";

class DropPlugin : public UUIDPlugin {
public:
    Z_INTERFACE(DropPlugin, UUIDPlugin, "{9C2F89D1-2B8E-11DA-8002-000EA6B57523}");
    virtual ZUtils::Result drop(ZUtils::Unknown* target, bool perform, const char* sourceKind,
                                const char* destinationKind, ZUtils::Unknown* data, const char* operation) = 0;
    // A second form with the same arguments that the host may call; refused
    // (kFailure) by every handler of the plug-ins.
    virtual ZUtils::Result dropLater(ZUtils::Unknown* target, bool perform, const char* sourceKind,
                                     const char* destinationKind, ZUtils::Unknown* data, const char* operation) = 0;
};

} // namespace ZStudio
