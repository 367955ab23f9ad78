/*
 * Adds a listener to the tick broadcaster and remembers it only if that succeeded.
 */
#include "TickSubscription.h"

#include <utility>

namespace HV {

void TickSubscription::start(ZMessage::TickListener* listener)
{
    ZMessage::CTickBroadcaster ticks;
    if (ticks && ZUtils::succeeded(ticks->addListener(listener, 0, 0.0f, 0, 0)))
        mListener = listener;
}

void TickSubscription::stop()
{
    // Cleared before the removal, so a repeated stop, such as the destructor's, does nothing.
    if (ZMessage::TickListener* listener = std::exchange(mListener, nullptr)) {
        ZMessage::CTickBroadcaster ticks;
        if (ticks)
            ticks->removeListener(listener);
    }
}

} // namespace HV
