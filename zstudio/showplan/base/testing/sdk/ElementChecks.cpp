/*
 * Reads, places and checks plan elements that the caller passes as plain unknowns, asking each for
 * the interface a helper needs. connectorOf is the base for place and timeOf. The reading helpers
 * answer a missing interface with null or an unset time and report nothing, while place and the
 * checks record a test failure.
 */
#include "zsshowplantest/ElementChecks.h"

#include <gtest/gtest.h>

#include "zsshowplanbase/Element.h"

namespace ShowPlanTest {

ZShowPlan::Time seconds(double value)
{
    // The cast drops what is left below a microsecond: 1.5 gives 1500000, and 0.0000019 gives 1.
    return ZShowPlan::Time(static_cast<int64_t>(value * 1000000.0));
}

void place(ZUtils::Unknown* element, ZShowPlan::Time start, ZShowPlan::Time duration)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> timed = ZTest::as<ZShowPlan::TimeElement>(element);
    ZUtils::Ptr<ZShowPlan::TimeConnector> begin = connectorOf(element, ZShowPlan::kStartPoint);
    // A failed ASSERT returns from this function only. The calling test goes on with the element
    // unplaced.
    ASSERT_TRUE(timed && begin);
    begin->setTime(start, true);
    if (timed->canSetDuration())
        timed->setDuration(duration);
}

ZUtils::Ptr<ZShowPlan::TimeConnector> connectorOf(ZUtils::Unknown* element, uint32_t pointId)
{
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    if (auto timed = ZTest::as<ZShowPlan::TimeElement>(element))
        timed->getTimeConnector(pointId, connector.put());
    return connector;
}

ZShowPlan::Time timeOf(ZUtils::Unknown* element, uint32_t pointId)
{
    // Stays the result when there is no connector, so a test can compare the answer without
    // checking for null first.
    ZShowPlan::Time time = ZShowPlan::Time::unset();
    if (auto connector = connectorOf(element, pointId))
        connector->getTime(&time);
    return time;
}

ZShowPlan::Time durationOf(ZUtils::Unknown* element)
{
    ZShowPlan::Time duration = ZShowPlan::Time::unset();
    if (auto timed = ZTest::as<ZShowPlan::TimeElement>(element))
        timed->getDuration(&duration);
    return duration;
}

ZUtils::Ptr<ZShowPlan::ElementGroup> parentOf(ZUtils::Unknown* element)
{
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    if (auto held = ZTest::as<ZShowPlan::Element>(element))
        held->getParent(parent.put());
    return parent;
}

void expectStoredAs(ZUtils::Unknown* element, const ZUtils::UUID& clsid, uint32_t version)
{
    ZUtils::Ptr<ZIO::Persistent> stored = ZTest::as<ZIO::Persistent>(element);
    ASSERT_TRUE(stored);
    ZIO::PersistentInfo info;
    // Fatal, so that the comparisons below do not run on an info that was not filled.
    ASSERT_EQ(stored->getPersistentInfo(&info), ZUtils::kSuccess);
    EXPECT_EQ(info.clsid, clsid);
    EXPECT_EQ(info.version, version);
}

ZUtils::Result rewriteStored(ZUtils::Unknown* written, uint32_t writtenVersion, ZUtils::Unknown* read,
                             uint32_t readVersion)
{
    ZUtils::Ptr<ZIO::Persistent> from = ZTest::as<ZIO::Persistent>(written);
    ZUtils::Ptr<ZIO::Persistent> into = ZTest::as<ZIO::Persistent>(read);
    // ASSERT_TRUE returns without a value and so fits only void functions. Here the failure is
    // recorded first, then the same condition returns kFailure by hand.
    EXPECT_TRUE(from && into) << "stored objects";
    if (!from || !into)
        return ZUtils::kFailure;
    // Each side hands persist the version given by the caller, not the one from getPersistentInfo,
    // so older or unknown versions can be tried too.
    return ZIOTest::rewrite(
        ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return from->persist(codec, writtenVersion); },
        [&](ZIO::Codec* codec) { return into->persist(codec, readVersion); });
}

void expectCannotRun(ZUtils::Unknown* element)
{
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> run = ZTest::as<ZShowPlan::TimeElementExecutor>(element);
    ASSERT_TRUE(run);
    // These are EXPECTs, so all five calls are made even when one disagrees. The order matters:
    // the tick and both stops must meet an element whose start and resume have already been
    // refused.
    EXPECT_EQ(run->start(), ZUtils::kFailure);
    EXPECT_EQ(run->resume(ZShowPlan::Time(0)), ZUtils::kFailure);
    EXPECT_EQ(run->tick(ZShowPlan::Time(0)), ZUtils::kSuccess);
    EXPECT_EQ(run->stop(), ZUtils::kSuccess);
    EXPECT_EQ(run->stop(), ZUtils::kSuccess);
}

} // namespace ShowPlanTest
