// What an invertible zone's node list tells its zone: the nodes changed (one was
// removed, or a node of a nested zone now takes part in the overlap tracking).
#pragma once

#include "zutils/Unknown.h"

namespace HV {

class NodeListUser : public ZUtils::Unknown {
public:
    Z_INTERFACE(NodeListUser, ZUtils::Unknown, "{F9D66287-EC65-11DC-98B3-00FFF469CF58}");

    virtual void notifyChanged() = 0;
};

} // namespace HV
