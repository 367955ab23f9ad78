// How a handler tells the editor host which classes are internal: implementation
// classes that the tools list nowhere and offer no command for (the input mapping's
// value operators, compiled scripts). The host asks every handler answering
// InternalsPlugin to add those class ids to its registry, one add each.
#pragma once

#include "zutils/Collectors.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class InternalsPlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(InternalsPlugin, ZUtils::Unknown, "{64E8AE00-7F73-11DD-A3EA-00FFF7E4FA55}");
    virtual ZUtils::Result registerInternals(ZUtils::UUIDCollector* registry) = 0;
};

} // namespace ZStudio
