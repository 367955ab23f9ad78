// The walks over a plan's time connections on a small plan built by code: the
// connections at an element, the elements reached from it, the stacking order of the
// plan's members and whether a group is an element's ancestor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/TimelineDiagramHelpers.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplantest/ElementChecks.h"

namespace {

using namespace ZStudio::TimelineDiagramHelpers;
using ShowPlanTest::connectorOf;
using ShowPlanTest::seconds;
using ZShowPlan::Time;

// The plan holds, in this order, "b", "a", "c" and the group "g" holding "d": a at
// 1 s, c at 0 s, g at 5 s, each 1 s long; "link" leads from a's end to b's start, so
// b lies at 2 s.
class ConnectedPlan : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(plan && group && link);
        for (auto* slot : {&b, &a, &c}) {
            ZShowPlan::CChangeAttributeElement made;
            ASSERT_EQ(slot->query(made.get()), ZUtils::kSuccess);
            ASSERT_EQ(plan->addChild(slot->get()), ZUtils::kSuccess);
        }
        ZShowPlan::CChangeAttributeElement inner;
        ASSERT_EQ(d.query(inner.get()), ZUtils::kSuccess);
        ASSERT_EQ(plan->addChild(group.get()), ZUtils::kSuccess);
        ASSERT_EQ(group->addChild(d.get()), ZUtils::kSuccess);
        ASSERT_EQ(g.query(group.get()), ZUtils::kSuccess);
        place(a.get(), 1);
        place(c.get(), 0);
        place(b.get(), 3);
        place(g.get(), 5);
        ASSERT_EQ(connectorOf(a.get(), ZShowPlan::kEndPoint)->addConnection(link.get(), 0), ZUtils::kSuccess);
        ASSERT_EQ(connectorOf(b.get(), ZShowPlan::kStartPoint)->addConnection(link.get(), 1), ZUtils::kSuccess);
        link->setDuration(Time(0));
    }

    static void place(ZShowPlan::TimeElement* element, double start)
    {
        connectorOf(element, ZShowPlan::kStartPoint)->setTime(seconds(start), true);
        if (element->canSetDuration())
            element->setDuration(seconds(1));
    }

    std::string order()
    {
        std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> members;
        collectGroupMembers(plan.get(), members);
        std::string names;
        for (const auto& member : members)
            names += member.get() == a.get()   ? "a"
                     : member.get() == b.get() ? "b"
                     : member.get() == c.get() ? "c"
                     : member.get() == g.get() ? "g"
                                               : "?";
        return names;
    }

    ZShowPlan::CTimelinePlan plan;
    ZShowPlan::CTimelineGroup group;
    ZShowPlan::CTimeConnection link;
    ZUtils::Ptr<ZShowPlan::TimeElement> a, b, c, d, g;
};

TEST_F(ConnectedPlan, StacksChainHeadsByStartTimeEachFollowedByItsChain)
{
    EXPECT_EQ(order(), "cabg");
}

TEST_F(ConnectedPlan, SortsAnElementsConnectionsByDirection)
{
    ConnectionSet incoming, outgoing;
    collectConnections(a.get(), incoming, outgoing);
    EXPECT_EQ(incoming.size(), 0u);
    ASSERT_EQ(outgoing.size(), 1u);
    EXPECT_EQ(outgoing.items()[0].get(), link.get());
    collectConnections(b.get(), incoming, outgoing);
    EXPECT_EQ(incoming.size(), 1u);
}

TEST_F(ConnectedPlan, WalksOnlyTheDirectionsItIsAskedFor)
{
    struct Case {
        uint32_t flags;
        size_t reached, crossed, incomingBoundary;
    };
    // From b: without flags b alone with its connection on the boundary; following
    // predecessors a as well, the connection crossed.
    const Case cases[] = {{0, 1, 0, 1}, {kFollowPredecessors, 2, 1, 0}, {kFollowSuccessors, 1, 0, 1}};
    for (const Case& c : cases) {
        ConnectionSet incoming, outgoing, crossed;
        ElementSet reached;
        collectConnected(b.get(), incoming, outgoing, reached, crossed, c.flags);
        EXPECT_EQ(reached.size(), c.reached) << c.flags;
        EXPECT_EQ(crossed.size(), c.crossed) << c.flags;
        EXPECT_EQ(incoming.size(), c.incomingBoundary) << c.flags;
        EXPECT_EQ(outgoing.size(), 0u) << c.flags;
    }
    EXPECT_TRUE(precedes(a.get(), b.get()));
    EXPECT_FALSE(precedes(b.get(), a.get()));
}

TEST_F(ConnectedPlan, FindsAGroupAmongAnElementsAncestors)
{
    EXPECT_TRUE(hasAncestor(group.get(), d.get()));
    EXPECT_TRUE(hasAncestor(plan.get(), d.get()));
    EXPECT_FALSE(hasAncestor(group.get(), a.get()));
    ZUtils::Ptr<ZShowPlan::ElementGroup> asGroup;
    ASSERT_EQ(asGroup.query(group.get()), ZUtils::kSuccess);
    EXPECT_FALSE(hasAncestor(asGroup.get(), static_cast<ZShowPlan::Element*>(g.get())));
}

TEST_F(ConnectedPlan, LeavesMoveLimitsOpenWithNothingToMove)
{
    int64_t later = 0, earlier = 0;
    computeMoveLimits({}, ConnectorSet(), &later, &earlier);
    EXPECT_EQ(later, kUnlimited);
    EXPECT_EQ(earlier, kUnlimited);
}

} // namespace
