/*
 * Turns calls on a broadcaster into operations on a tick registry. Each call goes through
 * registry(), which picks the engine's shared set until the first advance and the broadcaster's
 * own set afterwards. The serial number taken at construction marks the registrations made here,
 * so that advance can find them and take them along.
 */
#include "TickBroadcasterImpl.h"

#include "MessageCategory.h"

namespace ZMessage {

namespace {

uint64_t gNextBroadcaster = 1;

} // namespace

TickBroadcasterImpl::TickBroadcasterImpl() : mSerial(gNextBroadcaster++) {}

ZUtils::Result TickBroadcasterImpl::addListener(TickListener* listener, uint32_t tag, float interval, int32_t order,
                                                uint32_t flags)
{
    if (!listener)
        return ZUtils::raiseError(ZUtils::kFailure, "TickBroadcaster::addListener without a listener",
                                  gMessageCategory.id());
    registry().add(listener, tag, interval, order, flags, mSerial);
    return ZUtils::kSuccess;
}

ZUtils::Result TickBroadcasterImpl::removeListener(TickListener* listener)
{
    // Matches the listener alone, so on the shared set this also ends registrations made through
    // other broadcasters.
    return registry().remove(listener) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result TickBroadcasterImpl::removeListener(TickListener* listener, uint32_t tag)
{
    return registry().remove(listener, tag) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result TickBroadcasterImpl::tick(float seconds)
{
    // A listener may drop the last reference to this broadcaster during its tick.
    ZUtils::Ptr<TickBroadcaster> self(this);
    registry().tick(this, seconds > 0.0f ? seconds : 0.0); // negative and NaN count as 0
    return ZUtils::kSuccess;
}

ZUtils::Result TickBroadcasterImpl::advance(float seconds)
{
    if (!mOwn) {
        mOwn = std::make_unique<TickRegistry>();
        // Done before the tick, so that listeners added earlier are ticked from the private set
        // and keep the time they have already waited.
        TickRegistry::engine().moveOwned(mSerial, *mOwn);
    }
    return tick(seconds);
}

} // namespace ZMessage
