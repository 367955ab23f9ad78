/*
 * Moves a time connector to a requested time, keeps it within its limits and records the move for
 * undo. The command finds the connector from its context and calls the service, which finds the
 * element's host entry, limits the time, sets it, announces the change and adds an action. The
 * action remembers the entry and the point id instead of the connector, so undo and redo fetch the
 * connector anew. Successive moves of the same point merge into one action.
 */
#include "TimeConnectorHandlerImpl.h"

#include "common/PlanContext.h"
#include "element/ElementActions.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/ErrorReport.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/PlanWalk.h"

namespace ZShowPlan {

namespace {

// Gives null for a null element and for a failed lookup, so callers need to test only the pointer.
ZUtils::Ptr<TimeConnector> timeConnectorOf(TimeElement* element, uint32_t pointId)
{
    ZUtils::Ptr<TimeConnector> connector;
    if (element && ZUtils::failed(element->getTimeConnector(pointId, connector.put())))
        connector = nullptr;
    return connector;
}

// Limits the time to the bounds that are set, the upper one first.
Time clamp(Time time, Time lower, Time upper)
{
    if (upper.isSet() && time > upper)
        time = upper;
    // Runs last, so the lower bound wins if the two cross: with lower 5, upper 3 and time 4, the
    // time becomes 3 and then 5.
    if (lower.isSet() && time < lower)
        time = lower;
    return time;
}

} // namespace

// A negative number stands for "no time": -1 gives an unset time, while 0 is a real time.
Time planTimeFromSeconds(float seconds)
{
    return seconds < 0.0f ? Time::unset() : Time::fromSeconds(seconds);
}

ZUtils::Result TimeConnectorHandlerImpl::changeTimeInEntry(ZStudio::Entry* entry, TimeConnector* connector,
                                                           const Time* requested)
{
    ZUtils::Ptr<TimeElement> element = ZStudio::entryObject<TimeElement>(entry);
    if (!entry || !connector || !element || !requested)
        return refuseArgument("Cannot move the connector: no time element or no connector");
    // Read before setTime, because it becomes the time that undo returns to.
    const Time old = timeOf(connector);
    // A request for the present time ends here as a success, with no announcement and no entry in
    // the undo history.
    if (*requested == old)
        return ZUtils::kSuccess;
    Time lower = Time::unset();
    Time upper = Time::unset();
    // Both bounds begin unset, so one that the connector does not fill in puts no limit on the
    // time.
    connector->getLimits(&lower, &upper);
    Time time = clamp(*requested, lower, upper);
    const uint32_t pointId = connector->getPointId();
    // A point other than the start and end must also stay within the element's span: with start 2
    // s and end 6 s, a request for 9 s becomes 6 s. The start and end themselves are exempt, as
    // they are what defines the span.
    if (pointId != kStartPoint && pointId != kEndPoint) {
        ZUtils::Ptr<TimeConnector> start = timeConnectorOf(element.get(), kStartPoint);
        ZUtils::Ptr<TimeConnector> end = timeConnectorOf(element.get(), kEndPoint);
        time = clamp(time, start ? timeOf(start.get()) : Time(0), end ? timeOf(end.get()) : Time(0));
    }
    const ZUtils::Result result = connector->setTime(time, true);
    if (ZUtils::failed(result))
        return result;
    ZStudio::announceEntryChanged(entry);
    ZUtils::Ptr<ZStudio::ActionManager> manager;
    // Takes the limited time and not the requested one, so redo restores exactly what was set
    // here.
    ZUtils::Ptr<ZStudio::Action> action = ZUtils::make<ChangeTimeActionImpl>(entry, connector, old, time);
    if (ZUtils::failed(manager.create(ZStudio::kActionManagerClass)) || !manager || !action)
        return ZUtils::kFailure;
    manager->addAction(action.get());
    return ZUtils::kSuccess;
}

// A null connector is not refused here; it is passed on, and changeTimeInEntry refuses it together
// with a missing entry or time.
ZUtils::Result TimeConnectorHandlerImpl::changeTime(TimeConnector* connector, const Time* time)
{
    ZUtils::Ptr<Element> element;
    if (connector)
        connector->getElement(element.put());
    return changeTimeInEntry(ZStudio::findEntry(element.get()).get(), connector, time);
}

namespace {

// The connector must not be null, but the entry may be. With no names at all the label is
// "<unnamed>:".
std::string labelOf(ZStudio::Entry* element, TimeConnector* connector)
{
    const char* name = element ? element->getName() : nullptr;
    const char* connectorName = connector->getName();
    return std::string(name && *name ? name : "<unnamed>") + ":" + (connectorName ? connectorName : "");
}

} // namespace

// Reads the connector's name and point id during construction and keeps no reference to it.
ChangeTimeActionImpl::ChangeTimeActionImpl(ZStudio::Entry* element, TimeConnector* connector, Time oldTime,
                                           Time newTime)
    : ActionBase("Change Connector time: " + labelOf(element, connector)), mElement(element),
      mPointId(connector->getPointId()), mOldTime(oldTime), mNewTime(newTime)
{}

ZUtils::Result ChangeTimeActionImpl::apply(Time time)
{
    // Looks the point up by its id on each run, so a connector object that was replaced under the
    // same id is still found. If the element or the point is gone, undo and redo fail.
    ZUtils::Ptr<TimeConnector> connector =
        timeConnectorOf(ZStudio::entryObject<TimeElement>(mElement.get()).get(), mPointId);
    if (!connector)
        return ZUtils::kFailure;
    const ZUtils::Result result = connector->setTime(time, true);
    ZStudio::announceEntryChanged(mElement.get());
    return result;
}

// Entry and point id must both match. The old time stays and only the new one is taken over: 1 s
// to 2 s followed by 2 s to 4 s becomes 1 s to 4 s, and one undo returns to 1 s.
bool ChangeTimeActionImpl::mergeWith(ZStudio::Action* other)
{
    auto* move = dynamic_cast<ChangeTimeActionImpl*>(other);
    if (!move || move->mElement.get() != mElement.get() || move->mPointId != mPointId)
        return false;
    mNewTime = move->mNewTime;
    return true;
}

ChangeTimeCmdImpl::ChangeTimeCmdImpl() : ZStudio::ArgumentCommand({kTimeSecondsArg})
{
    setName("zstudio:showplan:timeConnector.changeTime");
    setText("Change Connector time");
}

ZUtils::Result ChangeTimeCmdImpl::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZMessage::Field> seconds = contextField(context, kTimeSecondsArg);
    if (!seconds)
        return refuseArgument("The command's context gives no time");
    ZUtils::Ptr<TimeConnector> connector = ZStudio::messageObject<TimeConnector>(context, kTimeConnectorArg);
    // The element and point id are consulted only when the context gives no connector directly.
    if (!connector) {
        ZUtils::Ptr<Element> element = ZStudio::messageObject<Element>(context, kTimeElementArg);
        ZUtils::Ptr<ZMessage::Field> point = contextField(context, kTimePointArg);
        // The value -1 marks an absent point id, and no lookup is made for it.
        const int32_t pointId = point ? point->getInt() : -1;
        ZUtils::Ptr<Connector> plain =
            pointId != -1 ? connectorAt(element.get(), static_cast<uint32_t>(pointId)) : nullptr;
        // The lookup gives a general connector. If it is no time connector, the pointer stays null
        // and the command is refused below.
        if (plain)
            connector.query(plain.get());
    }
    if (!connector)
        return refuseArgument("The command's context gives no time connector");
    // Negative seconds reach the service as an unset time, not as a time before 0.
    const Time time = planTimeFromSeconds(seconds->getFloat());
    ZUtils::Ptr<TimeConnectorHandler> handler(kTimeConnectorHandlerClass);
    return handler ? handler->changeTime(connector.get(), &time) : ZUtils::kFailure;
}

} // namespace ZShowPlan
