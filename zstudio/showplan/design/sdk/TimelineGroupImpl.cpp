// Timeline groups and plans: persistent info and the plan's admission of children.
#include "TimelineGroupImpl.h"

#include <set>
#include <vector>

#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zutils/Identity.h"
#include "zutils/LogSite.h"

namespace ZShowPlan {

ZUtils::Result TimelineGroupImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    *info = {kCLSID, 1};
    return ZUtils::kSuccess;
}

ZUtils::Result TimelinePlanImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    *info = {kCLSID, 1};
    return ZUtils::kSuccess;
}

bool TimelinePlanImpl::canAddChild(Element* element)
{
    ZUtils::Ptr<TimeElement> timed;
    // The group core's own rules come first; an element without a TimeElement interface is refused
    // as well.
    if (!mGroup.canAddChild(element) || ZUtils::failed(timed.query(element)))
        return false;
    // While neither end of the plan is driven from outside by a connection, the child's providers
    // do not matter and the walk is skipped.
    if (!mCore.hasInputConnection(kStartPoint) && !mCore.hasInputConnection(kEndPoint))
        return true;

    // The elements that provide the new child's times, directly or through others.
    // Each is examined once, so a loop of providers ends the walk.
    ZUtils::Unknown* admitted = ZUtils::identityOf(element);
    // Identities are kept rather than interface pointers, since one object can be reached through
    // several interfaces with different addresses.
    std::set<ZUtils::Unknown*> gathered;
    std::vector<ZUtils::Ptr<Element>> providers;
    std::vector<ZUtils::Ptr<Element>> pending{ZUtils::Ptr<Element>(element)};
    while (!pending.empty()) {
        ZUtils::Ptr<Element> examined = pending.back();
        pending.pop_back();
        ZUtils::Unknown* examinedIdentity = ZUtils::identityOf(examined.get());
        for (auto& connector : connectorsOf(examined.get())) {
            ZUtils::Ptr<TimeConnector> timedConnector;
            ZUtils::Ptr<TimeConnection> input;
            if (ZUtils::failed(timedConnector.query(connector.get())))
                continue;
            timedConnector->getInputConnection(input.put());
            // Point 0 is the "from" end of a connection, so the element there supplies the time.
            ZUtils::Ptr<Element> provider = elementAt(input.get(), 0);
            if (!provider)
                continue;
            ZUtils::Unknown* identity = ZUtils::identityOf(provider.get());
            // A provider that leads back to the new child, or feeds itself, is logged and passed
            // over; this alone does not refuse the child. If B feeds A and A feeds B, adding A
            // gathers B, then logs A when B is examined.
            if (identity == admitted || identity == examinedIdentity) {
                Z_LOG_ERROR(kShowPlanCategory, "Recursive time provision");
                continue;
            }
            // An element that feeds both the start and the end is met twice but queued once.
            if (!gathered.insert(identity).second)
                continue;
            providers.push_back(provider);
            pending.push_back(provider);
        }
    }
    ZUtils::Unknown* plan = ZUtils::identityOf(static_cast<ShowPlan*>(this));
    // The plan may itself provide times, though it does not lie inside itself, so it is exempt
    // from the test. One other provider outside the plan is enough to refuse the child.
    for (auto& provider : providers)
        if (ZUtils::identityOf(provider.get()) != plan && !provider->isInside(this))
            return false;
    return true;
}

} // namespace ZShowPlan
