// Helpers for walking plans.
#include "zsshowplanbase/PlanWalk.h"

#include <utility>

#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace ZShowPlan {

// Collects members, connectors, connections and times into results that hold their own references,
// and treats null arguments as having nothing to offer.
std::vector<ZUtils::Ptr<Element>> membersOf(ElementGroup* group)
{
    std::vector<ZUtils::Ptr<Element>> members;
    for (uint32_t i = 0; group && i < group->getChildCount(); ++i) {
        ZUtils::Ptr<Element> member;
        if (ZUtils::succeeded(group->getChild(i, member.put())) && member)
            members.push_back(member);
    }
    return members;
}

std::vector<ZUtils::Ptr<Connector>> connectorsOf(Element* element)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    if (!element || ZUtils::failed(element->getConnectors(all.put())) || !all)
        return {};
    return ZUtils::objectsOf<Connector>(all.get());
}

// The returned references keep the connections alive, so a caller can detach them while going
// through the list; walking the connector by index would skip entries as later ones move down.
std::vector<HeldConnection> connectionsOf(Connector* connector)
{
    std::vector<HeldConnection> held;
    const uint32_t count = connector ? connector->getConnectionCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        HeldConnection each;
        if (ZUtils::succeeded(connector->getConnection(i, each.connection.put(), &each.end)) && each.connection)
            held.push_back(std::move(each));
    }
    return held;
}

// A failed lookup and an absent connector both come back as null, so callers have one case to
// test.
ZUtils::Ptr<Connector> connectorAt(Element* element, uint32_t pointId)
{
    ZUtils::Ptr<Connector> connector;
    if (element && (ZUtils::failed(element->getConnector(pointId, connector.put())) || !connector))
        connector = nullptr;
    return connector;
}

Time timeOf(TimeConnector* connector)
{
    Time time = Time::unset();
    if (connector)
        connector->getTime(&time);
    return time;
}

// Goes through TimeElement, the interface that hands out time connectors. An element without it is
// answered like one that lacks the connector.
Time elementTime(Element* element, uint32_t pointId)
{
    ZUtils::Ptr<TimeElement> timed;
    ZUtils::Ptr<TimeConnector> connector;
    Time time;
    if (element && ZUtils::succeeded(timed.query(element)))
        timed->getTimeConnector(pointId, connector.put());
    if (connector)
        connector->getTime(&time);
    return time;
}

ZUtils::Ptr<Element> elementAt(Connection* connection, uint32_t pointId)
{
    ZUtils::Ptr<Element> element;
    // getPoint reports the connector's id as well; it is needed for the call and then dropped.
    uint32_t connectorId = kNoPoint;
    if (connection)
        connection->getPoint(pointId, element.put(), &connectorId);
    return element;
}

} // namespace ZShowPlan
