// The fade of a hoop's or pole's data: the linear fader, advanced by the engine's ticks
// for as long as its owner is registered with them.
#pragma once

#include "misc/LinearFader.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"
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

// A markup's data object of class Class: its fade operations over a fader that moves
// on the ticks for the object's lifetime. No fields are stored (version 1): the owner
// sets them again when it is loaded.
template <class Interface, class Class>
class TickedFadeData : public ZUtils::ImplementAggregatable<Interface, ZMessage::TickListener, ZIO::Persistent> {
public:
    explicit TickedFadeData(ZUtils::Unknown* outer)
        : ZUtils::ImplementAggregatable<Interface, ZMessage::TickListener, ZIO::Persistent>(outer)
    {
        listenToTicks(this);
    }
    ~TickedFadeData() override { stopListeningToTicks(this); }

    ZUtils::Result setFade(float value) override
    {
        mFade.set(value);
        return ZUtils::kSuccess;
    }
    ZUtils::Result fadeTo(float target, float seconds) override
    {
        mFade.fadeTo(target, seconds);
        return ZUtils::kSuccess;
    }
    float getFade() override { return mFade.value(); }

    ZUtils::Result tick(ZMessage::TickBroadcaster*, uint32_t, float seconds) override
    {
        mFade.step(seconds);
        return ZUtils::kSuccess;
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, Class::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    LinearFader mFade;
};

} // namespace HV
