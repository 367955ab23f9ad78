// The demo's question whether work is still pending: a task held on the cooperative
// scheduler is pending work until it ends.
#include <gtest/gtest.h>

#include <atomic>

#include "DemoRunHere.h"
#include "demoplanet/Demo.h"
#include "task/Scheduler.h"
#include "task/Task.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

// Runs until told to end.
class HeldTask final : public ZUtils::Implement<HV::Task> {
public:
    explicit HeldTask(const std::atomic<bool>* release) : mRelease(release) {}
    ZUtils::Result run(HV::TaskContext* context) override
    {
        if (context->isCancelled())
            return HV::kTaskCancelled;
        return *mRelease ? ZUtils::kSuccess : HV::kTaskNotFinished;
    }

private:
    const std::atomic<bool>* mRelease;
};

TEST(DemoWork, ATaskUnderWayIsPendingWorkUntilItEnds)
{
    // A demo's end stops the schedulers and the work queue for the process.
    if (DemoPlanetTest::ranApartAfterADemo())
        return;
    ZUtils::Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
    ASSERT_TRUE(scheduler);
    ASSERT_TRUE(ZTest::pollUntil([] { return !DemoPlanet::Demo::hasWorkPending(); }, 60.0))
        << "work left over from before";
    std::atomic<bool> release{false};
    ZUtils::Ptr<HV::TaskHandle> handle;
    ASSERT_EQ(scheduler->schedule(ZUtils::make<HeldTask>(&release).get(), handle.put()), ZUtils::kSuccess);
    EXPECT_TRUE(DemoPlanet::Demo::hasWorkPending());
    release = true;
    EXPECT_TRUE(ZTest::pollUntil([] { return !DemoPlanet::Demo::hasWorkPending(); }, 60.0));
}

} // namespace
