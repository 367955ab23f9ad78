// The fade to black between two states: it fades out, then posts again the event that
// led here (on to the attract show, a documentary or the benchmark); navigation input
// during the fade goes back to exploration.
#pragma once

#include <stdint.h>

#include "NavigatorState.h"

namespace HV {

class StateFading final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    ZUtils::Result onEnter() override
    {
        mNavigator.fade(1.0f, 1.0f);
        mSavedEvent = mNavigator.getLastEvent();
        return kStay;
    }
    ZUtils::Result onUpdate(float) override
    {
        if (mNavigator.isFading())
            return mNavigator.navigationInput() ? post(kStateInteractive) : kStay;
        return post(mSavedEvent);
    }

private:
    uint32_t mSavedEvent = 0;
};

} // namespace HV
