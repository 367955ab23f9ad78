// Walking a plan's elements and connections: a group's members, connectors, a
// connector's connections, connector and element times and the elements at the ends of
// connections.
#pragma once

#include <stdint.h>

#include <vector>

#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

// The group's members, in order; none without the group.
std::vector<ZUtils::Ptr<Element>> membersOf(ElementGroup* group);
// Every connector of the element, in ascending point-id order.
std::vector<ZUtils::Ptr<Connector>> connectorsOf(Element* element);
// A connection a connector holds, and which of the connection's points (0 its start,
// 1 its end) the connector is.
struct HeldConnection {
    ZUtils::Ptr<Connection> connection;
    uint32_t end = 0;
};
// The connector's connections, in its order; none without the connector.
std::vector<HeldConnection> connectionsOf(Connector* connector);
// The element's connector of the point id; null without the element or the connector.
ZUtils::Ptr<Connector> connectorAt(Element* element, uint32_t pointId);
// The connector's time; unset without a connector.
Time timeOf(TimeConnector* connector);
// The time of the element's connector 0 or 1; 0 without the connector.
Time elementTime(Element* element, uint32_t pointId);
// The element at the connection's point (null when unresolved).
ZUtils::Ptr<Element> elementAt(Connection* connection, uint32_t pointId);

} // namespace ZShowPlan
