/*
 * Walks the graph of timed elements and connections for the diagram's editors. A connection runs
 * from end 0 to end 1, so it is outgoing for the element at its start and incoming for the one at
 * its end. One general walk, collectConnected, follows predecessors, successors or both, and the
 * tests for order, upstream groups and chain heads are built on it. Other functions work out how
 * far elements may move and list a group's members in chain order. Sets are kept sorted by
 * address, while lists that callers show or follow in order are sorted by time.
 */
#include "TimelineDiagramHelpers.h"

#include <algorithm>

#include "zsshowplanbase/PlanWalk.h"

namespace ZStudio::TimelineDiagramHelpers {

// Gives the first place whose address is not below the object's, which may be the end or hold
// another object, so callers must compare before using it. It is also the place where an insertion
// keeps the order.
template <class T>
typename std::vector<ZUtils::Ptr<T>>::const_iterator IdentitySet<T>::find(T* object) const
{
    return std::lower_bound(mItems.begin(), mItems.end(), object,
                            [](const ZUtils::Ptr<T>& item, T* key) { return item.get() < key; });
}

template <class T>
bool IdentitySet<T>::contains(T* object) const
{
    const auto at = find(object);
    return at != mItems.end() && at->get() == object;
}

// Null and objects already present are ignored, so walks can insert freely without checking.
template <class T>
void IdentitySet<T>::insert(T* object)
{
    const auto at = find(object);
    if (object && (at == mItems.end() || at->get() != object))
        mItems.insert(at, ZUtils::Ptr<T>(object));
}

// An object that is not in the set is passed over.
template <class T>
void IdentitySet<T>::erase(T* object)
{
    const auto at = find(object);
    if (at != mItems.end() && at->get() == object)
        mItems.erase(at);
}

// The members are defined in this source file and not in the header, so a set of another type
// needs its own line here to link.
template class IdentitySet<ZShowPlan::TimeConnection>;
template class IdentitySet<ZShowPlan::TimeElement>;
template class IdentitySet<ZShowPlan::TimeConnector>;

namespace {

using ZShowPlan::Time;

// Null when the element is null, has no connector at that point or has one without a time.
ZUtils::Ptr<ZShowPlan::TimeConnector> timeConnectorOf(ZShowPlan::Element* element, uint32_t pointId)
{
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    ZUtils::Ptr<ZShowPlan::TimeConnector> timed;
    if (element && ZUtils::succeeded(element->getConnector(pointId, connector.put())) && connector)
        timed.query(connector.get());
    return timed;
}

Time timeOf(ZShowPlan::Element* element, uint32_t pointId)
{
    return ZShowPlan::timeOf(timeConnectorOf(element, pointId).get());
}

// The element at the connection's end, as a time element (null when it is none).
ZUtils::Ptr<ZShowPlan::TimeElement> elementAt(ZShowPlan::TimeConnection* connection, uint32_t end)
{
    ZUtils::Ptr<ZShowPlan::Element> element;
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    uint32_t connectorId = 0;
    if (ZUtils::succeeded(connection->getPoint(end, element.put(), &connectorId)) && element)
        timed.query(element.get());
    return timed;
}

// Inserts by time: bisection on the times, an equal time going ahead of the equal one
// found; an unset time counts as the largest.
template <class T, class TimeOf>
void insertByTime(std::vector<ZUtils::Ptr<T>>& list, T* item, TimeOf time)
{
    // The list must already be sorted by the same time function, or the bisection finds a wrong
    // place.
    const int64_t key = time(item).value();
    const auto at = std::lower_bound(list.begin(), list.end(), key, [&](const ZUtils::Ptr<T>& listed, int64_t value) {
        return time(listed.get()).value() < value;
    });
    list.insert(at, ZUtils::Ptr<T>(item));
}

Time startOf(ZShowPlan::TimeElement* element)
{
    return timeOf(element, ZShowPlan::kStartPoint);
}

// A linear search, because these lists are in chain or time order and not sorted by address.
bool listed(const std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>>& list, ZShowPlan::TimeElement* element)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.get() == element; });
}

// Looks at the direct parent only; an element in a nested group does not count.
bool parentIs(ZShowPlan::Element* element, ZShowPlan::ElementGroup* group)
{
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    return ZUtils::succeeded(element->getParent(parent.put())) && parent && parent.get() == group;
}

// Appends the group's direct members that follow the given element, depth first: each member is
// followed at once by its own chain. Elements outside the group are not appended but are walked
// through, so with A to X to B and only X outside, B is still found after A.
void chainFrom(ZShowPlan::TimeElement* from, ZShowPlan::ElementGroup* group,
               std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>>& out)
{
    std::vector<ZUtils::Ptr<ZShowPlan::TimeConnector>> connectors;
    collectTimeConnectors(from, connectors);
    std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> members;
    ElementSet outside;
    for (const auto& connector : connectors) {
        for (const auto& [connection, end] : ZShowPlan::connectionsOf(connector.get())) {
            ZUtils::Ptr<ZShowPlan::TimeConnection> timed;
            // Skips connections that end here, since the chain runs forwards only.
            if (end == 1 || ZUtils::failed(timed.query(connection.get())))
                continue;
            ZUtils::Ptr<ZShowPlan::TimeElement> next = elementAt(timed.get(), 1);
            if (!next || listed(out, next.get()) || listed(members, next.get()) || outside.contains(next.get()))
                continue;
            if (parentIs(next.get(), group))
                insertByTime(members, next.get(), startOf);
            else
                outside.insert(next.get());
        }
    }
    for (const auto& member : members) {
        // The chain of an earlier member may have added this one meanwhile: if A leads to B and C,
        // and B also leads to C, then C is already listed when its turn comes.
        if (listed(out, member.get()))
            continue;
        out.push_back(member);
        chainFrom(member.get(), group, out);
    }
    // Walked last, so members connected directly come before those reached through outside
    // elements.
    for (const auto& other : outside.items())
        chainFrom(other.get(), group, out);
}

} // namespace

// Sorts the element's timed connections by which end it holds. A connection from the element to
// itself lands in both sets.
void collectConnections(ZShowPlan::Element* element, ConnectionSet& incoming, ConnectionSet& outgoing)
{
    for (const ZUtils::Ptr<ZShowPlan::Connector>& each : ZShowPlan::connectorsOf(element)) {
        ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
        connector.query(each.get());
        if (!connector)
            continue;
        for (const auto& [connection, end] : ZShowPlan::connectionsOf(connector.get())) {
            ZUtils::Ptr<ZShowPlan::TimeConnection> timed;
            if (ZUtils::succeeded(timed.query(connection.get())))
                (end == 1 ? incoming : outgoing).insert(timed.get());
        }
    }
}

// Walks from the element in the directions the flags allow. Connections followed go to crossed;
// those in a direction not followed go to the boundary set of their side. The element itself is
// among the reached, and a null element reaches nothing.
void collectConnected(ZShowPlan::TimeElement* element, ConnectionSet& incomingBoundary, ConnectionSet& outgoingBoundary,
                      ElementSet& reached, ConnectionSet& crossed, uint32_t flags)
{
    std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> pending{ZUtils::Ptr<ZShowPlan::TimeElement>(element)};
    while (!pending.empty()) {
        ZUtils::Ptr<ZShowPlan::TimeElement> at = pending.back();
        pending.pop_back();
        // An element can be queued by several connections before its turn, so it is checked again
        // here; this also ends the walk on loops.
        if (!at || reached.contains(at.get()))
            continue;
        reached.insert(at.get());
        ConnectionSet incoming, outgoing;
        collectConnections(at.get(), incoming, outgoing);
        auto walk = [&](const ConnectionSet& connections, uint32_t bit, uint32_t farEnd, ConnectionSet& boundary) {
            for (const auto& connection : connections.items()) {
                // Already followed from its other end.
                if (crossed.contains(connection.get()))
                    continue;
                if (flags & bit) {
                    crossed.insert(connection.get());
                    if (ZUtils::Ptr<ZShowPlan::TimeElement> next = elementAt(connection.get(), farEnd);
                        next && !reached.contains(next.get()))
                        pending.push_back(next);
                } else {
                    boundary.insert(connection.get());
                }
            }
        };
        walk(incoming, kFollowPredecessors, 0, incomingBoundary);
        walk(outgoing, kFollowSuccessors, 1, outgoingBoundary);
    }
    // A connection can be noted as boundary from one end and followed later from the other. With A
    // to B, A to C and B to C, following successors from A and visiting C before B first puts B to
    // C in the incoming boundary; once B is visited it is crossed and has to leave that set.
    for (const auto& connection : crossed.items()) {
        incomingBoundary.erase(connection.get());
        outgoingBoundary.erase(connection.get());
    }
}

// Searches backwards from b. The walk reaches b itself, so an element also precedes itself.
bool precedes(ZShowPlan::TimeElement* a, ZShowPlan::TimeElement* b)
{
    ConnectionSet incoming, outgoing, crossed;
    ElementSet reached;
    collectConnected(b, incoming, outgoing, reached, crossed, kFollowPredecessors);
    return reached.contains(a);
}

// Goes through every connection that leads to the element, directly or through others, and keeps
// the connector at its start when a group owns it. If a group's start leads to A and A to B, the
// walk from B yields that start connector.
void collectUpstreamGroupConnectors(ZShowPlan::TimeElement* element, ConnectorSet& out)
{
    ConnectionSet incoming, outgoing, crossed;
    ElementSet reached;
    collectConnected(element, incoming, outgoing, reached, crossed, kFollowPredecessors);
    for (const auto& connection : crossed.items()) {
        ZUtils::Ptr<ZShowPlan::Element> start;
        ZUtils::Ptr<ZShowPlan::ElementGroup> group;
        uint32_t pointId = 0;
        if (ZUtils::failed(connection->getPoint(0, start.put(), &pointId)) || !start ||
            ZUtils::failed(group.query(start.get())))
            continue;
        if (ZUtils::Ptr<ZShowPlan::TimeConnector> connector = timeConnectorOf(group.get(), pointId))
            out.insert(connector.get());
    }
}

// Finds the smallest margin in each direction over all moved elements. A limit stays at kUnlimited
// when nothing bounds it, and becomes negative when an element already lies past its bound;
// callers must allow for both.
void computeMoveLimits(const std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>>& moved,
                       const ConnectorSet& groupConnectors, int64_t* later, int64_t* earlier)
{
    int64_t laterLimit = kUnlimited;
    int64_t earlierLimit = kUnlimited;
    auto shrink = [](int64_t& limit, Time margin) {
        // An unset margin means there is no bound on that side and must not shrink the limit.
        if (margin.isSet())
            limit = std::min(limit, margin.value());
    };
    for (const auto& element : moved) {
        ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
        ZUtils::Ptr<ZShowPlan::TimeElementGroup> range;
        if (ZUtils::failed(element->getParent(parent.put())) || !parent || ZUtils::failed(range.query(parent.get())))
            continue;
        // Both start as unset, so a side the parent does not limit stays without a bound.
        Time lower = Time::unset();
        Time upper = Time::unset();
        range->getTimeLimits(&lower, &upper);
        // In a parent limited to 0 to 100, an element from 20 to 50 may go 20 earlier and 50
        // later.
        shrink(earlierLimit, startOf(element.get()) - lower);
        shrink(laterLimit, upper - timeOf(element.get(), ZShowPlan::kEndPoint));
    }
    for (const auto& connector : groupConnectors.items()) {
        ZUtils::Ptr<ZShowPlan::Element> owner;
        ZUtils::Ptr<ZShowPlan::ElementGroup> group;
        ZUtils::Ptr<ZShowPlan::TimeElement> timedGroup;
        if (ZUtils::failed(connector->getElement(owner.put())) || !owner || ZUtils::failed(group.query(owner.get())) ||
            ZUtils::failed(timedGroup.query(group.get())))
            continue;
        const Time groupStart = startOf(timedGroup.get());
        const Time groupEnd = timeOf(timedGroup.get(), ZShowPlan::kEndPoint);
        for (const auto& element : moved) {
            const Time start = startOf(element.get());
            const Time end = timeOf(element.get(), ZShowPlan::kEndPoint);
            shrink(earlierLimit, start - groupStart);
            // The group's start holds elements back only on the earlier side; its end connector
            // brings in the group's end and the parent's bounds as well. For a group from 10 to 60
            // and an element from 25 to 40, that is 15 earlier and, for the end connector only, 20
            // later.
            if (connector->getPointId() != ZShowPlan::kEndPoint)
                continue;
            shrink(laterLimit, groupEnd - end);
            ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
            ZUtils::Ptr<ZShowPlan::TimeElement> timedParent;
            if (ZUtils::succeeded(element->getParent(parent.put())) && parent &&
                ZUtils::succeeded(timedParent.query(parent.get()))) {
                shrink(laterLimit, timeOf(timedParent.get(), ZShowPlan::kEndPoint) - end);
                shrink(earlierLimit, start - startOf(timedParent.get()));
            }
        }
    }
    // Either result may be left out by passing null.
    if (later)
        *later = laterLimit;
    if (earlier)
        *earlier = earlierLimit;
}

// Lists the direct timed members in the order they follow each other: first the chains that start
// at the group's own connectors, then the remaining chains by the start time of their first
// member. Members already in the list are not added again.
void collectGroupMembers(ZShowPlan::ElementGroup* group, std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>>& out)
{
    if (!group)
        return;
    if (ZUtils::Ptr<ZShowPlan::TimeElement> timedGroup; ZUtils::succeeded(timedGroup.query(group)))
        chainFrom(timedGroup.get(), group, out);
    std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> heads;
    const uint32_t count = group->getChildCount();
    for (uint32_t index = 0; index < count; ++index) {
        ZUtils::Ptr<ZShowPlan::Element> child;
        ZUtils::Ptr<ZShowPlan::TimeElement> member;
        if (ZUtils::failed(group->getChild(index, child.put())) || !child ||
            ZUtils::failed(member.query(child.get())) || listed(out, member.get()))
            continue;
        ConnectionSet incoming, outgoing, crossed;
        ElementSet reached;
        collectConnected(member.get(), incoming, outgoing, reached, crossed, kFollowPredecessors);
        // A head is a member that no other direct member precedes, even through elements outside
        // the group. Members that are not heads are left for the chain of the one before them.
        const bool head = std::none_of(reached.items().begin(), reached.items().end(), [&](const auto& other) {
            return other.get() != member.get() && parentIs(other.get(), group);
        });
        if (head)
            insertByTime(heads, member.get(), startOf);
    }
    // The heads are complete before any chain is appended, so that their order depends on start
    // times and not on the order of the children.
    for (const auto& head : heads) {
        if (listed(out, head.get()))
            continue;
        out.push_back(head);
        chainFrom(head.get(), group, out);
    }
}

// Adds the element's connectors that have a time, earliest first; others are skipped. A list that
// already has items must be in time order.
void collectTimeConnectors(ZShowPlan::Element* element, std::vector<ZUtils::Ptr<ZShowPlan::TimeConnector>>& out)
{
    for (const ZUtils::Ptr<ZShowPlan::Connector>& each : ZShowPlan::connectorsOf(element)) {
        ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
        connector.query(each.get());
        if (connector)
            insertByTime(out, connector.get(), [](ZShowPlan::TimeConnector* c) { return ZShowPlan::timeOf(c); });
    }
}

// Climbs from the element's parent to the root, so any depth counts but the element itself does
// not: for E in H in G, both H and G are ancestors of E. Null arguments or a parent that cannot be
// read give false.
bool hasAncestor(ZShowPlan::ElementGroup* group, ZShowPlan::Element* element)
{
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    if (!group || !element || ZUtils::failed(element->getParent(parent.put())))
        return false;
    while (parent) {
        if (parent.get() == group)
            return true;
        ZUtils::Ptr<ZShowPlan::ElementGroup> above;
        if (ZUtils::failed(parent->getParent(above.put())))
            return false;
        parent = above;
    }
    return false;
}

} // namespace ZStudio::TimelineDiagramHelpers
