// A documentary the menu system hands to the navigator to play: a plan with its title,
// its clickable class and its clean-up script. The navigator only holds it until it
// plays it.
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZIO {
class MediaObject;
}
namespace ZShowPlan {
class ShowPlan;
}

namespace HV {

class Documentary : public ZUtils::Unknown {
public:
    Z_INTERFACE(Documentary, ZUtils::Unknown, "{F5885B9A-EA3F-11DD-AC81-00FF0F6F5C16}");

    // The plan the documentary plays, with a reference.
    virtual ZUtils::Result getPlan(ZUtils::Unknown** out) = 0;

    // The setters mark a stored documentary modified.
    virtual ZUtils::Result setTitle(const char*) { return ZUtils::kNotImplemented; }
    virtual const char* getTitle() { return ""; }
    virtual ZUtils::Result setClickableClass(uint32_t) { return ZUtils::kNotImplemented; }
    virtual uint32_t getClickableClass() { return 0; }
    // The class by its symbol's text (interned when new).
    virtual ZUtils::Result setClickableClassName(const char*) { return ZUtils::kNotImplemented; }
    virtual const char* getClickableClassName() { return ""; }
    virtual ZUtils::Result setShowPlan(ZShowPlan::ShowPlan*) { return ZUtils::kNotImplemented; }
    // The script run when the documentary ends (null for none), with a reference.
    virtual ZUtils::Result setCleanupScript(ZIO::MediaObject*) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getCleanupScript(ZIO::MediaObject**) { return ZUtils::kNotImplemented; }
};

} // namespace HV
