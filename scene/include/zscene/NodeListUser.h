// What a zone's node list tells its zone: the nodes changed (one was removed, or a node
// of a nested container is now tracked for overlaps), so that the zone can tell its own
// container in turn.
#pragma once

#include "zutils/Unknown.h"

namespace ZScene {

class NodeListUser : public ZUtils::Unknown {
public:
    Z_INTERFACE(NodeListUser, ZUtils::Unknown, "{E4B47F4D-8F36-11DA-9C0C-0003C923BD89}");

    virtual ZUtils::Result nodeListChanged() = 0;
};

} // namespace ZScene
