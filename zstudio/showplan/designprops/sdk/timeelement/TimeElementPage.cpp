#include "TimeElementPage.h"

#include "common/PlanContext.h"
#include "common/PlanIcons.h"
#include "element/ElementActions.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandesignprops/TimeElementHandler.h"

namespace ZShowPlan {

namespace {

// The argument of the free getters and setters: the connector's point id.
using TimeValue = ZStudio::AdaptArgFnValueImpl<TimeElement, float, uint32_t>;

float connectorSeconds(uint32_t pointId, TimeElement* element)
{
    ZUtils::Ptr<TimeConnector> connector;
    Time time(0);
    if (ZUtils::succeeded(element->getTimeConnector(pointId, connector.put())) && connector)
        connector->getTime(&time);
    return secondsOf(time);
}

float durationSeconds(uint32_t, TimeElement* element)
{
    Time duration(0);
    element->getDuration(&duration);
    return secondsOf(duration);
}

ZUtils::Result setDurationSeconds(uint32_t, TimeElement* element, float seconds)
{
    return element->setDuration(Time::fromSeconds(seconds));
}

// A bar on a time line between two marks.
const std::vector<const char*> kTimeElementPicture = {
    "                ", "                ", "                ", "  #          #  ",
    "  #          #  ", "  #..........#  ", "  #xxxxxxxxxx#  ", "  #xxxxxxxxxx#  ",
    "  #..........#  ", "  #          #  ", "  #          #  ", "                ",
    "oooooooooooooooo", "                ", "                ", "                ",
};

template <class V>
ZUtils::Ptr<ZStudio::Value> asValue(const ZUtils::Ptr<V>& value)
{
    return ZUtils::Ptr<ZStudio::Value>(value.get());
}

} // namespace

TimeElementDescImpl::TimeElementDescImpl()
{
    setId(TimeElement::kIID);
    setName("TimeElement");
    setDescription("An Element that can appear on a Timeline");
    setIcon(pictureIcon("zstudio:showplan:timeelement", kTimeElementPicture,
                        {"  c None", "# c #404850", ". c #F0F4F8", "x c #C08030", "o c #202428"})
                .get());
    mPage = ZStudio::createPageDesc("Time Element", nullptr, nullptr);
    mStart =
        ZStudio::createValueDesc(kTimeElementStartTimeKey, "Start Time", "Time at which this element is started",
                                 "<H3>Start Time</H3><P>The time at which this Element will start its action.</P>", 0);
    mEnd =
        ZStudio::createValueDesc(kTimeElementEndTimeKey, "End Time", "Time at which this element finishes.",
                                 "<H3>End Time</H3><P>The time at which this Element will complete its action.</P>", 0);
    mDuration = ZStudio::createValueDesc(
        kTimeElementDurationKey, "Duration", "The length of time for which this Element is active.",
        "<H3>Duration</H3><P>The length of time, in seconds, for which this Element is active.</P>", 0);
}

ZUtils::Result TimeElementDescImpl::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZUtils::Ptr<ZStudio::ControlGroup> pageGroup;
    ZUtils::Ptr<ZStudio::InterfaceControlGroup> group;
    if (!object || !page || ZUtils::failed(entry.query(object)) || ZUtils::failed(pageGroup.query(page)))
        return ZUtils::kNoInterface;
    ZUtils::Result result = group.create(ZStudio::kInterfaceControlGroupClass);
    if (ZUtils::failed(result))
        return result;
    group->setDesc(mPage.get());
    group->setInterfaceId(TimeElement::kIID);
    ZUtils::Ptr<TimeElement> element = objectOf<TimeElement>(entry.get());
    const bool settable = element && element->canSetDuration();
    const ZUtils::Ptr<ZStudio::Value> values[] = {
        asValue(ZUtils::make<TimeValue>(nullptr, entry.get(), mStart.get(), &connectorSeconds, nullptr,
                                        ZStudio::ArgumentAccess<TimeElement, float, uint32_t>{kStartPoint})),
        asValue(ZUtils::make<TimeValue>(nullptr, entry.get(), mEnd.get(), &connectorSeconds, nullptr,
                                        ZStudio::ArgumentAccess<TimeElement, float, uint32_t>{kEndPoint})),
        asValue(ZUtils::make<TimeValue>(nullptr, entry.get(), mDuration.get(), &durationSeconds,
                                        settable ? &setDurationSeconds : nullptr)),
    };
    for (const ZUtils::Ptr<ZStudio::Value>& value : values)
        if (value)
            group->addControl(value.get());
    return pageGroup->addControl(group.get());
}

} // namespace ZShowPlan
