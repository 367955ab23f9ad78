/*
 * Turns a horizontal drag of an element's edge into change requests for its duration. setItem()
 * records the starting duration and the time scale, and drag() works from these and the press
 * position, so rounding does not add up over the moves. setDiagram() has to come before setItem(),
 * which reads the scale through the diagram's view.
 */
#include "DurationEditorImpl.h"

#include "helpers/OutParameters.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/EditorFunctions.h"

namespace ZStudio {

namespace {

constexpr const char* kDurationKey = "zstudio:showplan:TimeElementDuration";

} // namespace

ZUtils::Result DurationEditorImpl::getItem(Entry** out)
{
    return TimelineDiagramHelpers::handOut(mEntry.get(), out);
}

ZUtils::Result DurationEditorImpl::setItem(Entry* entry)
{
    mEntry = entry;
    mElement = entryObject<ZShowPlan::TimeElement>(entry);
    mDuration = nullptr;
    mStartDuration = ZShowPlan::Time::unset();
    if (entry) {
        if (ZUtils::failed(entry->getValue(kDurationKey, mDuration.put())))
            mDuration = nullptr;
    }
    if (mElement)
        mElement->getDuration(&mStartDuration);
    mSecondsPerPixel = secondsPerPixel();
    return ZUtils::kSuccess;
}

void DurationEditorImpl::drag(const ZMath::Vec2<int32_t>& pixel)
{
    if (!mDuration || !mEntry)
        return;
    // Dragging outward lengthens on both sides: at the start edge, a press at x 100 moved to 80
    // gives +20 pixels.
    const int32_t pixels = mEndSide ? pixel.x - mBeginPixel.x : mBeginPixel.x - pixel.x;
    ZShowPlan::Time duration = mStartDuration + offsetOf(pixels, mSecondsPerPixel);
    // An unset duration stays unset whatever the drag.
    if (!mStartDuration.isSet())
        return;
    // A drag past the opposite edge stops at 0.
    if (duration < ZShowPlan::Time(0))
        duration = ZShowPlan::Time(0);
    ZUtils::Ptr<Variant> seconds =
        createFloatVariant(static_cast<float>(static_cast<double>(duration.value()) / ZShowPlan::Time::kPerSecond));
    ZUtils::Ptr<ValueChangeService> changes(kValueChangeServiceClass);
    if (!seconds || !changes)
        return;
    mBracket.open();
    changes->requestChange(mEntry.get(), mDuration.get(), seconds.get());
}

} // namespace ZStudio
