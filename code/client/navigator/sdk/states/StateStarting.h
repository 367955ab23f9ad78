// The initial state: it waits for the scene's set-up, then goes on to loading; leaving,
// it ends the start-up (the scene fix-up, the overlays, the input bindings, the account).
#pragma once

#include "NavigatorState.h"

namespace HV {

class StateStarting final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    ZUtils::Result onUpdate(float) override { return mNavigator.isSceneSetUp() ? post(kStateLoading) : kStay; }
    ZUtils::Result onLeave() override
    {
        mNavigator.finishStartup();
        return kStay;
    }
};

} // namespace HV
