// A clickable info node: the clickable of one info-node description with its queues
// of content actions. The required and luxury load actions go out first in, first
// out; the unload actions of what has been loaded go out last in, first out, so
// content leaves in the reverse order it came in.
#pragma once

#include "content/ContentActions.h"
#include "navigator/Clickables.h"
#include "zutils/Unknown.h"

namespace HV {

class ClickableInfonode : public ZUtils::Unknown {
public:
    Z_INTERFACE(ClickableInfonode, ZUtils::Unknown, "{A0DFECE0-F7E7-11DF-868D-001CDF9D2E58}");

    // Keeps the clickable (null clears it); 0.
    virtual ZUtils::Result setClickable(Clickable* clickable) = 0;
    // The clickable with a reference, or null; 0.
    virtual ZUtils::Result getClickable(Clickable** out) = 0;
    // Appends a load action; kFailure for null.
    virtual ZUtils::Result addRequiredAction(LoadAction* action) = 0;
    virtual ZUtils::Result addLuxuryAction(LoadAction* action) = 0;
    // Takes the first queued action (the caller owns its reference); kFailure, `out`
    // untouched, when the queue is empty.
    virtual ZUtils::Result popRequiredAction(LoadAction** out) = 0;
    virtual ZUtils::Result popLuxuryAction(LoadAction** out) = 0;
    // Keeps the undo of a finished load action (nothing when it cannot make one).
    virtual ZUtils::Result pushUnloadAction(LoadAction* finished) = 0;
    // Takes the unload action kept last; kFailure, `out` untouched, when none is left.
    virtual ZUtils::Result popUnloadAction(UnloadAction** out) = 0;
};

struct CClickableInfonode {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{61EFF280-F7E9-11DF-868D-001CDF9D2E58}");
};

} // namespace HV
