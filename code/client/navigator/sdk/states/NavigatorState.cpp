/*
 * Gives the states their shared helpers for posting events, fading the cursor and checking for
 * pending work.
 */
#include "NavigatorState.h"

#include "misc/AppServices.h"
#include "zutils/Ptr.h"

namespace HV {

ZUtils::Result NavigatorState::post(uint32_t event)
{
    return mNavigator.postEvent(event);
}

void NavigatorState::cursorHint(float& timer, float elapsed)
{
    const bool wasVisible = timer > 0.0f;
    if (mNavigator.anyInput())
        timer = kHintSeconds;
    else if (timer > 0.0f)
        timer -= elapsed;
    // Only crossing zero starts a fade: 0.01 less 0.02 hides the cursor once, not on each later
    // frame.
    if (wasVisible && timer <= 0.0f)
        mNavigator.fadeCursor(0.0f, 1.0f);
    else if (!wasVisible && timer > 0.0f)
        mNavigator.fadeCursor(1.0f, 0.5f);
}

bool NavigatorState::isBusy(bool includeBackground)
{
    // Without a monitor the answer is false, so waiting states move on.
    ZUtils::Ptr<ProgressMonitor> monitor(kProgressMonitorClass);
    return monitor && monitor->isBusy(includeBackground);
}

} // namespace HV
