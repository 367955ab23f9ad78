// Making elements where the user places them: into the group under the point, after
// an element (connected to its end), or halfway along a time connection (which the
// new element then takes the place of), each as one step of the host's undo history.
#include "TimelineDiagramImpl.h"
#include "zscene/Intersection.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ConnectionHandler.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"
#include "zsshowplandesignprops/TimeElementHandler.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZStudio {

namespace {

// Both insertions below give their compound step this text.
constexpr const char* kCreateStepText = "Create Timeline Element";

// Accepts null and elements that are not time elements, returning null for both. Callers can
// therefore chain it straight onto a lookup and leave the check to connect.
ZUtils::Ptr<ZShowPlan::TimeConnector> timeConnectorOf(ZUtils::Unknown* element, uint32_t pointId)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    if (element && ZUtils::succeeded(timed.query(element)))
        timed->getTimeConnector(pointId, connector.put());
    return connector;
}

// The class's registered name, else its id as text.
ZUtils::String classNameOf(const ZUtils::UUID& classId)
{
    ZUtils::CFactoryManager factories;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    if (factories && ZUtils::succeeded(factories->getFactoryExt(classId, factory.put())) && factory &&
        factory->className())
        return factory->className();
    return classId.toString();
}

// Creates the element so that the point named by pointId, not necessarily its start, lies at the
// given time. The group is passed on as its host entry.
ZUtils::Result createIn(ZShowPlan::ElementGroup* group, const ZUtils::UUID& classId, ZUtils::Unknown* owner,
                        uint32_t pointId, ZShowPlan::Time time, ZUtils::Ptr<Entry>* created)
{
    ZUtils::Ptr<ZShowPlan::TimeElementHandler> times(ZShowPlan::kTimeElementHandlerClass);
    if (!times)
        return ZUtils::raiseError(ZUtils::kFailure);
    return times->createTimeElement(classId, nullptr, owner, findEntry(group).get(), pointId, &time, created->put());
}

// Joins the two connectors by a new time connection; kFailure when none was made.
ZUtils::Result connect(ZShowPlan::TimeConnector* from, ZShowPlan::TimeConnector* to, ZUtils::Unknown* owner)
{
    ZUtils::Ptr<ZShowPlan::TimeConnectionHandler> connections(ZShowPlan::kTimeConnectionHandlerClass);
    ZUtils::Ptr<Entry> made;
    if (!connections || !from || !to)
        return ZUtils::kFailure;
    // A call that succeeds but yields no entry is still reported as kFailure, so the insertions do
    // not commit a step that lacks its connection.
    const ZUtils::Result result = connections->createTimeConnection(from, to, owner, made.put());
    return ZUtils::failed(result) ? result : made ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace

ZUtils::Result TimelineDiagramImpl::createElement(const ZMath::Vec2<float>& point, const ZUtils::UUID& classId,
                                                  ZUtils::Unknown* owner, ZUtils::Unknown** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    ZUtils::Ptr<DiagramItem> item;
    ZUtils::Ptr<ZScene::Intersection> hit;
    if (ZUtils::failed(pick(point.x, point.y, item.put(), hit.put())) || !item)
        return addChildOfClass(mGroup.get(), point, classId, owner, out);
    // A connection is tested for before an element, since the new element then has to take its
    // place between two others instead of following one.
    if (ZUtils::Ptr<ConnectionItem> connection; ZUtils::succeeded(connection.query(item.get()))) {
        ZUtils::Ptr<ZUtils::Unknown> shown;
        connection->getConnection(shown.put());
        return insertIntoConnection(shown.get(), classId, owner, out);
    }
    ZUtils::Ptr<ElementItem> shown;
    ZUtils::Ptr<ZShowPlan::Element> element;
    if (ZUtils::failed(shown.query(item.get())) || ZUtils::failed(shown->getElement(element.put())) || !element)
        return ZUtils::kFailure;
    if (ZUtils::Ptr<ZShowPlan::ElementGroup> group; ZUtils::succeeded(group.query(element.get())))
        return addChildOfClass(group.get(), point, classId, owner, out);
    return insertAfterElement(element.get(), classId, owner, out);
}

// Only the x coordinate matters here: it is converted to the time at which the new element starts.
// No compound step is opened, as there is a single creation and nothing to connect afterwards.
ZUtils::Result TimelineDiagramImpl::addChildOfClass(ZShowPlan::ElementGroup* group, const ZMath::Vec2<float>& point,
                                                    const ZUtils::UUID& classId, ZUtils::Unknown* owner,
                                                    ZUtils::Unknown** out)
{
    // The group decides which classes it accepts. A missing group is refused in the same way,
    // before anything is created.
    if (!group || !group->canContainClass(classId)) {
        Z_LOG_ERROR("zstudio", "Can't add child of class: %s", classNameOf(classId).utf8());
        return ZUtils::raiseError(ZUtils::kInvalidData);
    }
    ZShowPlan::Time time;
    lengthToTime(point.x, &time);
    ZUtils::Ptr<Entry> created;
    const ZUtils::Result result = createIn(group, classId, owner, ZShowPlan::kStartPoint, time, &created);
    *out = created.detach();
    return result;
}

// The new element goes into the same parent, starting at the time where the given one ends, and
// the two are then joined end to start. If the given element ends at 5, the new one is created
// with its start at 5.
ZUtils::Result TimelineDiagramImpl::insertAfterElement(ZShowPlan::Element* element, const ZUtils::UUID& classId,
                                                       ZUtils::Unknown* owner, ZUtils::Unknown** out)
{
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    ZUtils::Ptr<ZShowPlan::TimeConnector> end = timeConnectorOf(element, ZShowPlan::kEndPoint);
    // An element without a parent has no group to receive a sibling, so this fails before the step
    // is opened.
    if (ZUtils::failed(element->getParent(parent.put())) || !parent)
        return ZUtils::kFailure;
    // Creation and connection share this step. The commit is reached only when both succeeded, and
    // the entry is handed out only after the commit has succeeded too.
    CompoundStep step(kCreateStepText);
    ZUtils::Ptr<Entry> created;
    ZUtils::Result result =
        createIn(parent.get(), classId, owner, ZShowPlan::kStartPoint, ZShowPlan::timeOf(end.get()), &created);
    if (ZUtils::failed(result))
        return result;
    result = connect(
        end.get(), timeConnectorOf(entryObject<ZShowPlan::Element>(created.get()).get(), ZShowPlan::kStartPoint).get(),
        owner);
    if (ZUtils::failed(result))
        return result;
    result = step.commit();
    if (ZUtils::succeeded(result))
        *out = created.detach();
    return result;
}

// Splits a connection A to B into A to new and new to B. Both ends, their points and the parent
// are read before the step opens, so a failure up to there leaves the plan unchanged. A null
// connection or one that is not a time connection gives kFailure.
ZUtils::Result TimelineDiagramImpl::insertIntoConnection(ZUtils::Unknown* connection, const ZUtils::UUID& classId,
                                                         ZUtils::Unknown* owner, ZUtils::Unknown** out)
{
    ZUtils::Ptr<ZShowPlan::TimeConnection> joined;
    ZUtils::Ptr<ZShowPlan::Element> ends[2];
    uint32_t points[2] = {0, 0};
    if (!connection || ZUtils::failed(joined.query(connection)))
        return ZUtils::kFailure;
    for (uint32_t end = 0; end < 2; ++end)
        if (ZUtils::failed(joined->getPoint(end, ends[end].put(), &points[end])) ||
            !timeConnectorOf(ends[end].get(), 0))
            return ZUtils::kFailure;
    const ZShowPlan::Time from = ZShowPlan::timeOf(timeConnectorOf(ends[0].get(), points[0]).get());
    const ZShowPlan::Time to = ZShowPlan::timeOf(timeConnectorOf(ends[1].get(), points[1]).get());
    // Taking half of the difference gives the middle: ends at 2 and 6 place the element at 2 + (6
    // - 2) / 2 = 4. If either time is unset there is no middle, and an unset time is passed on.
    const ZShowPlan::Time halfway = from.isSet() && to.isSet()
                                        ? ZShowPlan::Time(from.value() + (to.value() - from.value()) / 2)
                                        : ZShowPlan::Time::unset();
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    // The parent of the first end receives the new element, also when the second end lies in
    // another group.
    if (ZUtils::failed(ends[0]->getParent(parent.put())) || !parent)
        return ZUtils::kFailure;
    CompoundStep step(kCreateStepText);
    ZUtils::Ptr<Entry> created;
    // The new element is positioned by the kind of point the connection led to. For an
    // end-to-start connection that is its start, which therefore lies at the halfway time.
    ZUtils::Result result = createIn(parent.get(), classId, owner, points[1], halfway, &created);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZShowPlan::ConnectionHandler> connections(ZShowPlan::kConnectionHandlerClass);
    if (!connections)
        return ZUtils::raiseError(ZUtils::kFailure);
    // The old connection goes before the two new ones are made. Its ends and points were copied
    // above, so joining no longer depends on it.
    result = connections->removeConnection(findEntry(joined.get()).get());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZShowPlan::Element> made = entryObject<ZShowPlan::Element>(created.get());
    // The new element receives at the target's kind of point and leaves from the source's. An
    // end-to-start connection thus becomes two end-to-start ones, in the same direction.
    result =
        connect(timeConnectorOf(ends[0].get(), points[0]).get(), timeConnectorOf(made.get(), points[1]).get(), owner);
    if (ZUtils::succeeded(result))
        result = connect(timeConnectorOf(made.get(), points[0]).get(), timeConnectorOf(ends[1].get(), points[1]).get(),
                         owner);
    // Both connections must exist before the commit; if either fails, its result is returned and
    // the output is left unwritten.
    if (ZUtils::succeeded(result))
        result = step.commit();
    if (ZUtils::succeeded(result))
        *out = created.detach();
    return result;
}

} // namespace ZStudio
