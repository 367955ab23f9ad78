// Timeline groups and plans: children, the group's extent fitted to them (free and
// connected children, driven ends), limits, and the plan's admission of children
// whose times come from elsewhere, with loops of time providers logged.
#include <gtest/gtest.h>

#include "PlanTestSupport.h"
#include "TimelineGroupImpl.h"
#include "zsshowplanbase/ElementGroup.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/LogSite.h"

namespace PlanTest {
namespace {

using ZShowPlan::kEndPoint;
using ZShowPlan::kStartPoint;

TEST(PlanGroups, FitTheirExtentToFreeChildren)
{
    ZShowPlan::CTimelineGroup top;
    auto first = makeElement("1", seconds(3), seconds(2));
    auto second = makeElement("2", seconds(4), seconds(5));
    top->addChild(first.get());
    top->addChild(second.get());
    EXPECT_EQ(startOf(top.get()), 0); // a top-level group starts at 0
    EXPECT_EQ(endOf(top.get()), 9000000);
    Time duration;
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    timed.query(top.get());
    timed->getDuration(&duration);
    EXPECT_EQ(duration.value(), 9000000);

    ZShowPlan::CTimelineGroup parent;
    ZShowPlan::CTimelineGroup nested;
    parent->addChild(nested.get());
    nested->addChild(makeElement("1", seconds(3), seconds(2)).get());
    nested->addChild(makeElement("2", seconds(4), seconds(5)).get());
    EXPECT_EQ(startOf(nested.get()), 3000000);
    EXPECT_EQ(endOf(nested.get()), 9000000);
    EXPECT_EQ(endOf(parent.get()), 9000000); // fitting climbs the tree

    // A moving child refits the group; removing every child closes it up.
    connectorOf(second.get(), kStartPoint)->setTime(seconds(6), true);
    EXPECT_EQ(endOf(top.get()), 11000000);
    ASSERT_EQ(top->removeChild(second.get()), ZUtils::kSuccess);
    EXPECT_EQ(endOf(top.get()), 5000000);
    ASSERT_EQ(top->removeChildAt(0), ZUtils::kSuccess);
    EXPECT_EQ(endOf(top.get()), startOf(top.get()));
    EXPECT_EQ(top->removeChildAt(0), ZUtils::kInvalidData);
    EXPECT_EQ(top->removeChild(first.get()), ZUtils::kInvalidData);
}

// A child taken out names no group any more: it is not inside the group, and a second
// removal (by whoever cleans up after it) is refused as for any element not held.
TEST(PlanGroups, AChildTakenOutNamesNoGroup)
{
    ZShowPlan::CTimelinePlan plan;
    ZShowPlan::CTimelineGroup group;
    auto first = makeElement("1", Time(0), seconds(1));
    auto second = makeElement("2", seconds(1), seconds(1));
    ASSERT_EQ(plan->addChild(group.get()), ZUtils::kSuccess);
    ASSERT_EQ(group->addChild(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(group->addChild(second.get()), ZUtils::kSuccess);
    ASSERT_TRUE(first->isInside(plan.get()));

    ASSERT_EQ(group->removeChild(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(group->removeChildAt(0), ZUtils::kSuccess);
    for (ZShowPlan::TimeElement* removed : {first.get(), second.get()}) {
        SCOPED_TRACE(recordingOf(removed)->name);
        EXPECT_FALSE(parentOf(removed));
        EXPECT_FALSE(removed->isInside(group.get()));
        EXPECT_FALSE(removed->isInside(plan.get()));
    }
    ZTest::LogRecorder log;
    EXPECT_EQ(group->removeChild(first.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("The element is not a child of the group"), 1u);
    // Taken in again, it names the group again.
    ASSERT_EQ(group->addChild(first.get()), ZUtils::kSuccess);
    EXPECT_EQ(parentOf(first.get()).get(), group.get());
}

TEST(PlanGroups, DrivenEndsStayWhereConnectionsPutThem)
{
    auto provider = makeElement("P", Time(0), seconds(1));
    ZShowPlan::CTimelineGroup group;
    connect(provider.get(), kEndPoint, group.get(), kStartPoint, Time(0));
    EXPECT_EQ(startOf(group.get()), 1000000);
    group->addChild(makeElement("late", seconds(2), seconds(4)).get());
    EXPECT_EQ(startOf(group.get()), 1000000);
    EXPECT_EQ(endOf(group.get()), 6000000);

    Time min;
    Time max;
    ZUtils::Ptr<ZShowPlan::TimeElementGroup> limits;
    limits.query(group.get());
    limits->getTimeLimits(&min, &max);
    EXPECT_EQ(min.value(), 1000000);
    EXPECT_EQ(max.value(), Time::kNoUpperLimitValue);

    // With both ends driven nothing moves.
    connect(provider.get(), kEndPoint, group.get(), kEndPoint, seconds(1));
    EXPECT_EQ(endOf(group.get()), 2000000);
    group->addChild(makeElement("later", seconds(7), seconds(4)).get());
    EXPECT_EQ(startOf(group.get()), 1000000);
    EXPECT_EQ(endOf(group.get()), 2000000);
    limits->getTimeLimits(&min, &max);
    EXPECT_EQ(max.value(), 2000000);

    ZShowPlan::CTimelineGroup free;
    ZUtils::Ptr<ZShowPlan::TimeElementGroup> freeLimits;
    freeLimits.query(free.get());
    freeLimits->getTimeLimits(&min, &max);
    EXPECT_EQ(min.value(), 0);
    EXPECT_EQ(max.value(), Time::kNoUpperLimitValue);
}

TEST(PlanGroups, TakeEachChildOnceAndOnlyTimeElementClasses)
{
    ZShowPlan::CTimelineGroup group;
    auto child = makeElement("C", Time(0), seconds(1));
    ASSERT_EQ(group->addChild(child.get()), ZUtils::kSuccess);
    EXPECT_EQ(group->addChild(child.get()), ZUtils::kInvalidData);
    EXPECT_EQ(group->addChild(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(group->getChildCount(), 1u);
    EXPECT_EQ(parentOf(child.get()).get(), group.get());
    EXPECT_TRUE(group->canContainClass(kRecordingElementClass));
    EXPECT_TRUE(group->canContainClass(ZShowPlan::CTimelineGroup::kCLSID));
    EXPECT_FALSE(group->canContainClass(ZShowPlan::CTimeConnector::kCLSID));
    EXPECT_FALSE(group->canContainClass(ZUtils::UUID::literal("{00000000-1111-2222-3333-444444444444}")));
    ZShowPlan::CTimelinePlan plan;
    EXPECT_EQ(plan->reservedPlanOperation(), ZUtils::kSuccess);
}

TEST(PlanGroups, AggregationAnswersOnlyTheUnknownInterface)
{
    ZShowPlan::CTimelinePlan outer;
    ZUtils::Ptr<ZShowPlan::ElementGroup> refused;
    EXPECT_EQ(ZUtils::PtrBase::createInstance(ZShowPlan::CTimelineGroup::kCLSID, outer.get(),
                                              ZShowPlan::ElementGroup::kIID, refused.putVoid()),
              ZUtils::kNoAggregation);
    ZUtils::NDUnknown* inner = nullptr;
    EXPECT_EQ(ZUtils::PtrBase::createInstance(ZShowPlan::CTimelineGroup::kCLSID, outer.get(), ZUtils::Unknown::kIID,
                                              reinterpret_cast<void**>(&inner)),
              ZUtils::kSuccess);
    ASSERT_TRUE(inner);
    inner->ndRelease();
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    EXPECT_EQ(ZUtils::PtrBase::createInstance(ZShowPlan::CTimeConnector::kCLSID, outer.get(), ZUtils::Unknown::kIID,
                                              connector.putVoid()),
              ZUtils::kNoAggregation);
}

// A plan whose start the element "outside" drives.
class PlanAdmission : public testing::Test {
protected:
    void SetUp() override { connect(outside.get(), kEndPoint, plan.get(), kStartPoint, Time(0)); }

    ZUtils::Ptr<ZShowPlan::TimeElement> outside = makeElement("outside", Time(0), seconds(1));
    ZShowPlan::CTimelinePlan plan;
};

TEST_F(PlanAdmission, ChildrenDrivenFromOutsideADrivenPlanAreRefused)
{
    auto inner = makeElement("inner", Time(0), seconds(1));
    auto driven = makeElement("driven", Time(0), seconds(1));
    connect(inner.get(), kEndPoint, driven.get(), kStartPoint, Time(0));
    EXPECT_FALSE(plan->canAddChild(driven.get()));
    EXPECT_EQ(plan->addChild(driven.get()), ZUtils::kInvalidData);
    ASSERT_EQ(plan->addChild(inner.get()), ZUtils::kSuccess);
    EXPECT_EQ(plan->addChild(driven.get()), ZUtils::kSuccess);

    // A plan that nothing drives takes any time element.
    ZShowPlan::CTimelinePlan freePlan;
    auto other = makeElement("other", Time(0), seconds(1));
    connect(outside.get(), kEndPoint, other.get(), kStartPoint, Time(0));
    EXPECT_TRUE(freePlan->canAddChild(other.get()));
}

TEST_F(PlanAdmission, LoopsOfTimeProvidersAreLoggedAndEnd)
{
    // E's start is driven by F, F's start by G, G's start by F (a loop that does not
    // pass through E: each provider is gathered once, so the walk ends), and E's end
    // is driven by E itself: a provision of E by E, which is logged.
    auto e = makeElement("E", Time(0), seconds(1));
    auto f = makeElement("F", Time(0), seconds(1));
    auto g = makeElement("G", Time(0), seconds(1));
    ZShowPlan::CTimeConnection fToE;
    ZShowPlan::CTimeConnection gToF;
    ZShowPlan::CTimeConnection fToG;
    ZShowPlan::CTimeConnection eToE;
    connectorOf(f.get(), kEndPoint)->addConnection(fToE.get(), 0);
    connectorOf(e.get(), kStartPoint)->addConnection(fToE.get(), 1);
    connectorOf(g.get(), kEndPoint)->addConnection(gToF.get(), 0);
    connectorOf(f.get(), kStartPoint)->addConnection(gToF.get(), 1);
    connectorOf(f.get(), kEndPoint)->addConnection(fToG.get(), 0);
    connectorOf(g.get(), kStartPoint)->addConnection(fToG.get(), 1);
    connectorOf(e.get(), kStartPoint)->addConnection(eToE.get(), 0);
    connectorOf(e.get(), kEndPoint)->addConnection(eToE.get(), 1);

    ZTest::LogRecorder log;
    EXPECT_FALSE(plan->canAddChild(e.get())); // F and G lie outside the plan
    EXPECT_EQ(log.count("Recursive time provision"), 1u);
    for (const auto& message : log.messages)
        if (message.text.find("Recursive time provision") != std::string::npos) {
            EXPECT_EQ(message.category, "zstudio");
            EXPECT_EQ(message.level, ZUtils::kLogError);
        }
}

} // namespace
} // namespace PlanTest
