// Helpers for walking plans.
#include "zsshowplanbase/PlanWalk.h"

#include "zutils/Collectors.h"

namespace ZShowPlan {

std::vector<ZUtils::Ptr<Connector>> connectorsOf(Element* element)
{
    std::vector<ZUtils::Ptr<Connector>> connectors;
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    if (!element || ZUtils::failed(element->getConnectors(all.put())) || !all)
        return connectors;
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    while (all->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<ZUtils::Unknown> held;
        held.attach(item);
        ZUtils::Ptr<Connector> connector;
        if (ZUtils::succeeded(connector.query(item)))
            connectors.push_back(connector);
    }
    return connectors;
}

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
    uint32_t connectorId = kNoPoint;
    if (connection)
        connection->getPoint(pointId, element.put(), &connectorId);
    return element;
}

} // namespace ZShowPlan
