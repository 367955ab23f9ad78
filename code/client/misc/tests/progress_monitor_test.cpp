// The progress monitor's answer from the schedulers' and the queue's counts.
#include <gtest/gtest.h>

#include "ProgressMonitorImpl.h"

namespace {

// Drives HV::isBusy with fakes whose counts the test sets by hand, so no real task or work item
// runs. FakeScheduler and FakeQueue hold one public number each and return it from getTaskCount
// and count; the other overrides are fixed answers that fill out the interfaces. The test hands
// four schedulers and a queue to isBusy as one WorkSources, rewrites the counts for each row and
// asks twice, without and with background work.
class FakeScheduler : public ZUtils::Implement<HV::Scheduler> {
public:
    ZUtils::Result schedule(HV::Task*, HV::TaskHandle**) override { return ZUtils::kFailure; }
    uint32_t getTaskCount() override { return tasks; }
    uint32_t tasks = 0;
};

class FakeQueue : public ZUtils::Implement<ZUtils::WorkQueue> {
public:
    ZUtils::Result submitAfter(ZUtils::WorkItem*, ZUtils::WorkHandle*, ZUtils::WorkHandle**,
                               ZUtils::WorkQueueListener*) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result submit(ZUtils::WorkItem*, ZUtils::WorkHandle*, ZUtils::WorkHandle**,
                          ZUtils::WorkQueueListener*) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result setParent(ZUtils::WorkHandle*, ZUtils::WorkHandle*) override { return ZUtils::kFailure; }
    ZUtils::Result cancel(ZUtils::WorkHandle*) override { return ZUtils::kFailure; }
    bool isReady(ZUtils::WorkHandle*) override { return false; }
    ZUtils::Result wait(ZUtils::WorkHandle*) override { return ZUtils::kFailure; }
    uint32_t count() override { return items; }
    ZUtils::Result raisePriority() override { return ZUtils::kSuccess; }
    ZUtils::Result restorePriority() override { return ZUtils::kSuccess; }
    ZUtils::Result shutdown() override { return ZUtils::kFailure; }
    uint32_t items = 0;
};

TEST(ProgressMonitor, BusyWhenASchedulerHoldsTasksAndTheBackgroundOnlyWhenAsked)
{
    auto workItems = ZUtils::make<FakeScheduler>();
    auto threaded = ZUtils::make<FakeScheduler>();
    auto coop = ZUtils::make<FakeScheduler>();
    auto update = ZUtils::make<FakeScheduler>();
    auto queue = ZUtils::make<FakeQueue>();
    const HV::WorkSources sources{workItems.get(), threaded.get(), coop.get(), update.get(), queue.get()};

    // The last two columns differ only for update tasks and queued items: one update task, row {0,
    // 0, 0, 1, 0}, is idle when asked with false and busy when asked with true.
    const struct {
        uint32_t workItems, threaded, coop, update, queued;
        bool busy, busyWithBackground;
    } cases[] = {
        {0, 0, 0, 0, 0, false, false}, {1, 0, 0, 0, 0, true, true},  {0, 2, 0, 0, 0, true, true},
        {0, 0, 3, 0, 0, true, true},   {0, 0, 0, 1, 0, false, true}, {0, 0, 0, 0, 4, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.workItems << c.threaded << c.coop << c.update << c.queued);
        // The same five fakes serve every row, so each row must write all five counts; a skipped
        // one would carry over from the row before.
        workItems->tasks = c.workItems;
        threaded->tasks = c.threaded;
        coop->tasks = c.coop;
        update->tasks = c.update;
        queue->items = c.queued;
        EXPECT_EQ(HV::isBusy(sources, false), c.busy);
        EXPECT_EQ(HV::isBusy(sources, true), c.busyWithBackground);
    }
    EXPECT_FALSE(HV::isBusy(HV::WorkSources{}, true)) << "missing services count as idle";
}

} // namespace
