/*
 * Turns a horizontal drag into a new time for one connector: setTarget must come first, since it
 * stores the entry, the connector and the time the connector starts from.
 */
#include "TimeConnectorMoverImpl.h"

#include "zsdescriptions/HostEntries.h"
#include "zsshowplandesignprops/TimeConnectorHandler.h"
#include "zsshowplandiagram/DiagramItems.h"

namespace ZStudio {

ZUtils::Result TimeConnectorMoverImpl::setTarget(DiagramItem* item, ZShowPlan::TimeConnector* connector)
{
    mEntry = nullptr;
    mElement = nullptr;
    mConnector = connector;
    mStartTime = ZShowPlan::Time(0);
    if (item && ZUtils::succeeded(item->getEntry(mEntry.put())) && mEntry)
        mElement = entryObject<ZShowPlan::TimeElement>(mEntry.get());
    if (mConnector)
        mConnector->getTime(&mStartTime);
    return ZUtils::kSuccess;
}

void TimeConnectorMoverImpl::drag(const ZMath::Vec2<int32_t>& pixel)
{
    if (!mConnector || !mEntry)
        return;
    // Measured from the press and the stored start time, not from the previous move, so repeated
    // moves do not add up their rounding.
    const ZShowPlan::Time time = mStartTime + offsetOf(pixel.x - mBeginPixel.x, secondsPerPixel());
    ZUtils::Ptr<ZShowPlan::TimeConnectorHandler> handler(ZShowPlan::kTimeConnectorHandlerClass);
    if (!handler)
        return;
    // Opened only once a change is certain to be asked for.
    mBracket.open();
    handler->changeTimeInEntry(mEntry.get(), mConnector.get(), &time);
}

} // namespace ZStudio
