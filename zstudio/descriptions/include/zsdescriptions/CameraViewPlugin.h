// The plug-in that tells the host which nodes a camera view of an object shows: the
// handlers of roots, transforms and zones answer it for the ids they handle.
#pragma once

#include "zsdescriptions/ScenePlugins.h"

namespace ZUtils {
class UnknownCollector;
}

namespace ZStudio {

class CameraViewPlugin : public UUIDPlugin {
public:
    Z_INTERFACE(CameraViewPlugin, UUIDPlugin, "{33C25600-7CAE-11DC-8AEC-00FFED6A01CA}");
    // A result code for an object (a host entry) of the handled type.
    virtual ZUtils::Result checkViewObject(ZUtils::Unknown* entry) = 0;
    // A new collector of the nodes that a view of the entry's object shows, through
    // `out`; `out` is left as it was when there are none to collect.
    virtual ZUtils::Result collectViewNodes(ZUtils::Unknown* entry, ZUtils::UnknownCollector** out) = 0;
};

} // namespace ZStudio
