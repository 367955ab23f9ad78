/*
 * Registers a test double of the attract shot selector under the selector's class id, and builds
 * the shots and plans a test offers through it. The double holds no state itself: it reads its
 * shots from the one `Show` that `show()` returns and records requests there. A test therefore
 * fills `show()` before the navigator asks, and resets it so that nothing carries over.
 */
#include "ShowTestSupport.h"

#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace NavigatorTest {

namespace {

class SelectorDouble final : public ZUtils::Implement<HV::AttractShotSelector> {
public:
    // What content gives the selector plays no part here.
    ZUtils::Result setBenchmarkShot(HV::AttractShot*, HV::Clickable*) override { return kSuccess; }
    ZUtils::Result setStartingShot(HV::AttractShot*, HV::Clickable*) override { return kSuccess; }
    ZUtils::Result addShowcaseShot(HV::AttractShot*) override { return kSuccess; }
    ZUtils::Result removeShowcaseShot(HV::AttractShot*) override { return kSuccess; }
    ZUtils::Result setRandomOrder(bool) override { return kSuccess; }
    ZUtils::Result setDirection(int32_t) override { return kSuccess; }
    ZUtils::Result setShotClass(uint32_t shotClass) override
    {
        show().shotClasses.push_back(shotClass);
        return kSuccess;
    }
    // Takes the front shot of the queue and reports no targets and no lead-in. With an empty queue
    // it fails, leaving `*shot` unwritten and the count unchanged.
    ZUtils::Result nextShot(HV::AttractShot** shot, HV::Clickable** target, HV::AttractShot** leadIn,
                            HV::Clickable** leadInTarget) override
    {
        *target = *leadInTarget = nullptr;
        *leadIn = nullptr;
        if (show().attractShots.empty())
            return ZUtils::kFailure;
        *shot = show().attractShots.front().detach();
        show().attractShots.pop_front();
        ++show().shotsHandedOut;
        return kSuccess;
    }
    // The temporary `Ptr` takes a reference of its own and `detach` passes that one to the caller,
    // so the show keeps its shot and can be asked again. An unset shot comes out as null with
    // success.
    ZUtils::Result getStartingShot(HV::AttractShot** shot, HV::Clickable** target) override
    {
        *shot = Ptr<HV::AttractShot>(show().startingShot).detach();
        *target = Ptr<HV::Clickable>(show().startingTarget).detach();
        return kSuccess;
    }
    ZUtils::Result getBenchmarkShot(HV::AttractShot** shot, HV::Clickable** target) override
    {
        *shot = Ptr<HV::AttractShot>(show().benchmarkShot).detach();
        *target = Ptr<HV::Clickable>(show().benchmarkTarget).detach();
        return kSuccess;
    }
};

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SelectorDouble>> sSelector(
    HV::kAttractShotSelectorClass, "HV::CAttractShotSelector", "Attract shot selector", "navigator_tests");

} // namespace

Show& show()
{
    static Show instance;
    return instance;
}

// A plan that runs for the seconds.
Ptr<ZUtils::Unknown> planOf(double seconds)
{
    ZShowPlan::CTimelinePlan plan;
    ZShowPlan::CChangeAttributeElement element;
    Ptr<ZShowPlan::TimeElement> timed;
    Ptr<ZShowPlan::Element> child;
    Ptr<ZShowPlan::TimeConnector> start;
    EXPECT_TRUE(plan && element);
    EXPECT_EQ(timed.query(element.get()), kSuccess);
    EXPECT_EQ(child.query(element.get()), kSuccess);
    timed->getTimeConnector(ZShowPlan::kStartPoint, start.put());
    start->setTime(ZShowPlan::Time(0), true);
    // A second is a million time units: 0.25 s becomes 250000, and the cast cuts off any smaller
    // fraction.
    EXPECT_EQ(timed->setDuration(ZShowPlan::Time(static_cast<int64_t>(seconds * 1000000.0))), kSuccess);
    EXPECT_EQ(plan->addChild(child.get()), kSuccess);
    return Ptr<ZUtils::Unknown>(plan.get());
}

Ptr<HV::AttractShot> shotOf(const char* name, double seconds)
{
    // The temporary plan lives until the end of the full expression, by when the shot holds its
    // own reference.
    return ZUtils::make<ShotDouble>(name, planOf(seconds).get());
}

} // namespace NavigatorTest
