// Walks over a plan's time connections shared by the diagram, its items and its
// editors: which connections lead in and out of an element, the elements reached by
// following them, the limits of a move in time and the order in which a group's
// members are stacked (chains of connected members after each other, chain heads by
// start time).
#pragma once

#include <stdint.h>

#include <vector>

#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zutils/Ptr.h"

namespace ZStudio::TimelineDiagramHelpers {

// A set of objects kept sorted by identity; inserting one present does nothing.
template <class T>
class IdentitySet {
public:
    bool contains(T* object) const;
    void insert(T* object);
    void erase(T* object);
    const std::vector<ZUtils::Ptr<T>>& items() const { return mItems; }
    size_t size() const { return mItems.size(); }

private:
    typename std::vector<ZUtils::Ptr<T>>::const_iterator find(T* object) const;
    std::vector<ZUtils::Ptr<T>> mItems;
};

using ConnectionSet = IdentitySet<ZShowPlan::TimeConnection>;
using ElementSet = IdentitySet<ZShowPlan::TimeElement>;
using ConnectorSet = IdentitySet<ZShowPlan::TimeConnector>;

// Flags of collectConnected: follow incoming connections (to predecessors), outgoing
// ones (to successors).
inline constexpr uint32_t kFollowPredecessors = 1;
inline constexpr uint32_t kFollowSuccessors = 2;

// A limit of computeMoveLimits that nothing shrank.
inline constexpr int64_t kUnlimited = INT64_MAX - 1;

// Each time connection at one of the element's time connectors, into `incoming` when
// the connector is its end 1, else into `outgoing`.
void collectConnections(ZShowPlan::Element* element, ConnectionSet& incoming, ConnectionSet& outgoing);
// Walks from the element along the connections the flags follow: `reached` gets every
// element met, `crossed` every connection followed, and the boundary sets the
// connections leading out of the walk in the directions not followed.
void collectConnected(ZShowPlan::TimeElement* element, ConnectionSet& incomingBoundary, ConnectionSet& outgoingBoundary,
                      ElementSet& reached, ConnectionSet& crossed, uint32_t flags);
// Whether `a` is reached from `b` following incoming connections only.
bool precedes(ZShowPlan::TimeElement* a, ZShowPlan::TimeElement* b);
// The time connectors of groups that the element's predecessors' connections start at.
void collectUpstreamGroupConnectors(ZShowPlan::TimeElement* element, ConnectorSet& out);
// How far the elements may move later and earlier (microseconds; kUnlimited when
// nothing bounds them): within their time element groups' ranges and within the groups
// whose connectors lead to them.
void computeMoveLimits(const std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>>& moved,
                       const ConnectorSet& groupConnectors, int64_t* later, int64_t* earlier);
// The group's time element members in the order the diagram stacks them.
void collectGroupMembers(ZShowPlan::ElementGroup* group, std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>>& out);
// The element's time connectors by their times (a connector without a time first).
void collectTimeConnectors(ZShowPlan::Element* element, std::vector<ZUtils::Ptr<ZShowPlan::TimeConnector>>& out);
// Whether the group is among the element's parents, grandparents and so on.
bool hasAncestor(ZShowPlan::ElementGroup* group, ZShowPlan::Element* element);

} // namespace ZStudio::TimelineDiagramHelpers
