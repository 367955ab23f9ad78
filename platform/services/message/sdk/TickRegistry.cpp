#include "TickRegistry.h"

#include <math.h>

#include <algorithm>

namespace ZMessage {

namespace {

// Serial numbers are process-wide, so registrations moved between sets keep their order.
uint64_t gNextSerial = 1;

} // namespace

// Never destroyed: listeners that are singletons of plug-ins (made before the registry,
// released when their factories go at the end of the program) leave it after every
// static object of the program has gone.
TickRegistry& TickRegistry::engine()
{
    static TickRegistry* const registry = new TickRegistry;
    return *registry;
}

void TickRegistry::add(TickListener* listener, uint32_t tag, float interval, int32_t order, uint32_t flags,
                       uint64_t owner)
{
    double seconds = interval > 0.0f ? interval : 0.0; // negative and NaN count as 0
    append(Registration{listener, tag, seconds, order, flags, owner, gNextSerial++, 0.0, false});
}

// Kept in the order of delivery (by order, then serial), so that a tick need not sort.
void TickRegistry::append(const Registration& registration)
{
    auto place = std::upper_bound(mRegistrations.begin(), mRegistrations.end(), registration,
                                  [](const Registration& a, const std::unique_ptr<Registration>& b) {
                                      return a.order != b->order ? a.order < b->order : a.serial < b->serial;
                                  });
    mRegistrations.insert(place, std::make_unique<Registration>(registration));
}

template <class Match>
bool TickRegistry::removeMatching(Match match)
{
    bool found = false;
    for (const std::unique_ptr<Registration>& r : mRegistrations) {
        if (!r->removed && match(*r)) {
            r->removed = true;
            found = true;
        }
    }
    purgeRemoved();
    return found;
}

bool TickRegistry::remove(TickListener* listener)
{
    return removeMatching([listener](const Registration& r) { return r.listener == listener; });
}

bool TickRegistry::remove(TickListener* listener, uint32_t tag)
{
    return removeMatching([listener, tag](const Registration& r) { return r.listener == listener && r.tag == tag; });
}

void TickRegistry::moveOwned(uint64_t owner, TickRegistry& target)
{
    // Copied and marked, not moved: a tick in progress may still hold the originals.
    for (const std::unique_ptr<Registration>& r : mRegistrations) {
        if (!r->removed && r->owner == owner) {
            target.append(*r);
            r->removed = true;
        }
    }
    purgeRemoved();
}

void TickRegistry::purgeRemoved()
{
    if (mTickDepth == 0)
        std::erase_if(mRegistrations, [](const std::unique_ptr<Registration>& r) { return r->removed; });
}

void TickRegistry::tick(TickBroadcaster* through, double seconds)
{
    // The registrations as they are now: one added during the tick is not in it, one
    // removed during it is skipped, and none is freed before the walk ends. The
    // outermost tick reuses one list; a tick made from inside a listener has its own.
    std::vector<Registration*> nested;
    std::vector<Registration*>& current = mTickDepth == 0 ? mSnapshot : nested;
    current.clear();
    for (const std::unique_ptr<Registration>& r : mRegistrations)
        if (!r->removed)
            current.push_back(r.get());

    ++mTickDepth;
    for (Registration* r : current) {
        if (r->removed)
            continue;
        r->waited += seconds;
        if (r->waited < r->interval)
            continue;
        double given = seconds;
        if (r->flags & TickBroadcaster::kPeriodic) {
            given = r->waited;
            r->waited = 0.0;
        }
        ZUtils::Ptr<TickListener> held(r->listener);
        held->tick(through, r->tag, static_cast<float>(given));
    }
    --mTickDepth;
    purgeRemoved();
}

} // namespace ZMessage
