/*
 * Builds the property page of time elements from three rows. Start and end share one getter,
 * connectorSeconds, and differ only in the point id bound to each row, while the duration row
 * makes its value by hand so that it can decide per entry whether a setter exists. The values are
 * read from the element on request; the page keeps no times of its own.
 */
#include "TimeElementPage.h"

#include "classes/PlanClassDescs.h"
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
using PointTimeValue = ZStudio::AdaptArgFnValueImpl<TimeElement, float, uint32_t>;
using PointAccess = ZStudio::ArgumentAccess<TimeElement, float, uint32_t>;

float connectorSeconds(uint32_t pointId, TimeElement* element)
{
    ZUtils::Ptr<TimeConnector> connector;
    // Stays 0 when the element has no connector at that point, so such a row shows 0 seconds and
    // no error.
    Time time(0);
    if (ZUtils::succeeded(element->getTimeConnector(pointId, connector.put())) && connector)
        connector->getTime(&time);
    return secondsOf(time);
}

// A bar on a time line between two marks.
const std::vector<const char*> kTimeElementPicture = {
    "                ", "                ", "                ", "  #          #  ",
    "  #          #  ", "  #..........#  ", "  #xxxxxxxxxx#  ", "  #xxxxxxxxxx#  ",
    "  #..........#  ", "  #          #  ", "  #          #  ", "                ",
    "oooooooooooooooo", "                ", "                ", "                ",
};

} // namespace

TimeElementDescImpl::TimeElementDescImpl()
{
    // The colour list has one entry for each character used in kTimeElementPicture; a new
    // character in the picture needs a new entry here.
    describeInterface(*this, TimeElement::kIID, "TimeElement", "An Element that can appear on a Timeline",
                      pictureIcon("zstudio:showplan:timeelement", kTimeElementPicture,
                                  {"  c None", "# c #404850", ". c #F0F4F8", "x c #C08030", "o c #202428"})
                          .get());
    setGroup(ZStudio::createPageDesc("Time Element", nullptr, nullptr, "zstudio/showplan/design/timeelement"));
    // The order of the addRow calls matters: durationDesc finds its row by the index kDurationRow,
    // which is 2, so start and end must stay rows 0 and 1. The null setter makes the row
    // read-only.
    addRow(ZStudio::createValueDesc(kTimeElementStartTimeKey, "Start Time", "Time at which this element is started",
                                    "<H3>Start Time</H3><P>The time at which this Element will start its action.</P>",
                                    0),
           ZStudio::bindValue<PointTimeValue>(&connectorSeconds, nullptr, PointAccess{kStartPoint}));
    addRow(ZStudio::createValueDesc(kTimeElementEndTimeKey, "End Time", "Time at which this element finishes.",
                                    "<H3>End Time</H3><P>The time at which this Element will complete its action.</P>",
                                    0),
           ZStudio::bindValue<PointTimeValue>(&connectorSeconds, nullptr, PointAccess{kEndPoint}));
    // Editable only where the element lets its duration be set.
    addRow(ZStudio::createValueDesc(
               kTimeElementDurationKey, "Duration", "The length of time for which this Element is active.",
               "<H3>Duration</H3><P>The length of time, in seconds, for which this Element is active.</P>", 0),
           [](ZStudio::Entry* entry, ZStudio::ControlDesc* description) {
               ZUtils::Ptr<TimeElement> element = ZStudio::entryObject<TimeElement>(entry);
               // Evaluated when the value is made for an entry. An entry that holds no TimeElement
               // counts as not settable, and the null setter below then leaves the row read-only.
               const bool settable = element && element->canSetDuration();
               return ZUtils::Ptr<ZStudio::Value>(
                   ZUtils::make<PointTimeValue>(nullptr, entry, description, &durationSeconds<uint32_t, TimeElement>,
                                                settable ? &setDurationSeconds<uint32_t, TimeElement> : nullptr));
           });
}

} // namespace ZShowPlan
