// Ticks: the engine's frame clock handed to the objects that advance with it.
//
//     ZMessage::CTickBroadcaster ticks;
//     ticks->addListener(this, 0, 0.0f, 0, 0);     // every tick
//     ...
//     ZMessage::CTickBroadcaster()->removeListener(this);
//
// Every broadcaster made by class id starts out as a handle on the engine's listeners:
// all such handles share one set of registrations, so a listener added through one
// handle is removed through any other, and the Screen's `tick` (through its own handle)
// reaches them all once per frame. A broadcaster on which `advance` is called becomes
// private: the registrations made through it leave the engine's set, and from then on
// it keeps its own listeners, which only its owner's tick or advance calls reach (a
// watch list, or a test, driving its own clock).
//
// A registration is (listener, tag, interval, order, flags):
// - flags 0: the listener is ticked on every tick once `interval` seconds have passed
//   since it was added (interval 0: from the next tick on), with that tick's seconds;
// - flags kPeriodic: the listener is ticked each time `interval` seconds have passed
//   since its previous tick (or since it was added), with the seconds passed.
// On each tick the due listeners are called in ascending order value, then in the
// order they were added. Registrations hold no reference to their listener; during
// its own tick a listener is held with a reference. A listener removed during a tick
// is not called afterwards (it may remove itself from inside its own tick), and one
// added during a tick is first ticked by the next tick. Each add makes one more
// registration; the removals end every registration they match.
//
// Broadcasters belong to the cooperative thread: every operation is called there.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZMessage {

class TickBroadcaster;

class TickListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(TickListener, ZUtils::Unknown, "{86A229E0-A821-11D8-9DDC-02004C4F4F50}");

    // One tick: the broadcaster (through which the listener may remove itself), the
    // tag it was added with, and the seconds passed (see above). The result is ignored.
    virtual ZUtils::Result tick(TickBroadcaster* broadcaster, uint32_t tag, float seconds) = 0;
};

class TickBroadcaster : public ZUtils::Unknown {
public:
    Z_INTERFACE(TickBroadcaster, ZUtils::Unknown, "{8F2FE590-A821-11D8-9DDC-02004C4F4F50}");

    // Registration flags.
    static constexpr uint32_t kPeriodic = 1;

    // Adds a registration (see above). A negative or NaN interval counts as 0.
    // 0, or kFailure (raised) without a listener.
    virtual ZUtils::Result addListener(TickListener* listener, uint32_t tag, float interval, int32_t order,
                                       uint32_t flags) = 0;
    // Ends every registration of the listener. kFailure (not raised) when there was none.
    virtual ZUtils::Result removeListener(TickListener* listener) = 0;
    // Ends the listener's registrations made with that tag. kFailure (not raised) when
    // there was none.
    virtual ZUtils::Result removeListener(TickListener* listener, uint32_t tag) = 0;
    // One tick of `seconds` (negative or NaN counts as 0) to this broadcaster's
    // listeners: the engine's listeners through a shared handle, its own once private.
    virtual ZUtils::Result tick(float seconds) = 0;
    // Makes this broadcaster private (see above), then ticks its own listeners.
    virtual ZUtils::Result advance(float seconds) = 0;
};

// A new broadcaster handle (null, with the creation failure raised, when the engine
// message service is not installed).
class CTickBroadcaster : public ZUtils::Ptr<TickBroadcaster> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{6C44A3EB-9C4F-11DD-8658-001BFC65C205}");
    CTickBroadcaster() : Ptr(kCLSID) {}
};

} // namespace ZMessage
