// A tick listener's place on the engine's tick broadcaster: taken by start, given up
// by stop or at the end of the subscription. Without a broadcaster nothing is taken.
#pragma once

#include "zmessage/TickBroadcaster.h"
#include "zutils/Result.h"

namespace HV {

class TickSubscription {
public:
    TickSubscription() = default;
    TickSubscription(const TickSubscription&) = delete;
    TickSubscription& operator=(const TickSubscription&) = delete;
    ~TickSubscription() { stop(); }

    // Every tick, from the first on, goes to the listener.
    void start(ZMessage::TickListener* listener)
    {
        ZMessage::CTickBroadcaster ticks;
        if (ticks && ZUtils::succeeded(ticks->addListener(listener, 0, 0.0f, 0, 0)))
            mListener = listener;
    }
    void stop()
    {
        if (!mListener)
            return;
        ZMessage::TickListener* listener = mListener;
        mListener = nullptr;
        ZMessage::CTickBroadcaster ticks;
        if (ticks)
            ticks->removeListener(listener);
    }

private:
    ZMessage::TickListener* mListener = nullptr;
};

} // namespace HV
