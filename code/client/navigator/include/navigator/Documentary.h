// A documentary the menu system hands to the navigator to play: a plan with its
// clean-up script. The navigator only holds it until it plays it.
#pragma once

#include "zutils/Unknown.h"

namespace HV {

class Documentary : public ZUtils::Unknown {
public:
    Z_INTERFACE(Documentary, ZUtils::Unknown, "{F5885B9A-EA3F-11DD-AC81-00FF0F6F5C16}");

    // The plan the documentary plays, with a reference.
    virtual ZUtils::Result getPlan(ZUtils::Unknown** out) = 0;
};

} // namespace HV
