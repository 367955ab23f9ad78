// A tick listener's place on the engine's tick broadcaster: taken by start, given up
// by stop or at the end of the subscription. Without a broadcaster nothing is taken.
#pragma once

#include "zmessage/TickBroadcaster.h"

namespace HV {

class TickSubscription {
public:
    TickSubscription() = default;
    TickSubscription(const TickSubscription&) = delete;
    TickSubscription& operator=(const TickSubscription&) = delete;
    ~TickSubscription() { stop(); }

    // Every tick, from the first on, goes to the listener.
    void start(ZMessage::TickListener* listener);
    void stop();

private:
    ZMessage::TickListener* mListener = nullptr;
};

} // namespace HV
