// The fade of a hoop's or pole's data: the linear fader, advanced by the engine's ticks
// for as long as its owner is registered with them.
#pragma once

#include "clickable/Markup.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Result.h"

namespace HV {

// Registers the listener for every tick (its fade then never moves without the engine
// message service).
inline void listenToTicks(ZMessage::TickListener* listener)
{
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->addListener(listener, 0, 0.0f, 0, 0);
}

// Ends the listener's registrations; quietly nothing when the service is gone.
inline void stopListeningToTicks(ZMessage::TickListener* listener)
{
    const ZUtils::ErrorSuppression quiet(ZUtils::resultCode(0x80040111));
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->removeListener(listener);
}

} // namespace HV
