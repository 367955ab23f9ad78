// The state of a signed-out user: nothing happens until the account reports again.
#pragma once

#include "NavigatorLog.h"
#include "NavigatorState.h"
#include "zutils/LogSite.h"

namespace HV {

class StateIdle final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    ZUtils::Result onEnter() override
    {
        Z_LOG_INFO(kNavigatorCategory, "Navigator is idle");
        return kStay;
    }
};

} // namespace HV
