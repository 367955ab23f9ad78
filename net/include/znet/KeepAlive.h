// The ping and pong keep-alive of a message stream: started with an interval, it has
// the tick broadcaster tick the stream's listener every half interval; on each tick
// the stream closes when the peer was silent (no pong) for more than the interval,
// and sends a ping otherwise. The time comes from a clock, ZUtils::Time::now unless
// replaced. The stream stops it before it goes.
//
//     mKeepAlive.start(seconds, tickListener);     // 0 only stops it
//     // on a tick:
//     if (mKeepAlive.peerSilent())
//         close();
//     else
//         sendPing();
//     // on a pong:
//     mKeepAlive.pongReceived();
#pragma once

#include <stdint.h>

#include "zmessage/TickBroadcaster.h"
#include "zutils/Time.h"

namespace ZNet {

class KeepAlive {
public:
    using Clock = ZUtils::Time (*)();

    // Stops the ticks of an earlier start; for seconds above 0, ticks `listener` every
    // seconds/2 from now on, the peer heard from one second ahead.
    void start(uint32_t seconds, ZMessage::TickListener* listener)
    {
        stop();
        mInterval = seconds;
        if (seconds == 0)
            return;
        mLastPong = mClock() + ZUtils::Time(1);
        ZMessage::CTickBroadcaster ticks;
        if (ticks && ZUtils::succeeded(ticks->addListener(listener, 0, float(seconds) * 0.5f, 0,
                                                          ZMessage::TickBroadcaster::kPeriodic)))
            mTicked = listener;
    }
    void stop()
    {
        if (!mTicked)
            return;
        ZMessage::TickListener* ticked = mTicked;
        mTicked = nullptr;
        ZMessage::CTickBroadcaster ticks;
        if (ticks)
            ticks->removeListener(ticked);
    }

    void pongReceived() { mLastPong = mClock(); }
    // No pong for more than the interval.
    bool peerSilent() const { return double(mClock() - mLastPong) > double(mInterval); }

    void setClock(Clock clock) { mClock = clock; }

private:
    Clock mClock = &ZUtils::Time::now;
    uint32_t mInterval = 0;
    ZUtils::Time mLastPong;
    ZMessage::TickListener* mTicked = nullptr; // not counted: the broadcaster holds it while it ticks
};

} // namespace ZNet
