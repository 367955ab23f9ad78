// The download scheduler: work items that wait inside their step run side by side on
// the scheduler's lanes, at most kLanes at once, each handle ending with its item's
// result, one cancelled before a lane took it never run, a stop cancelling those no
// lane has taken; tasks that would wait for other tasks are refused the wait.
#include <gtest/gtest.h>

#include <algorithm>

#include "DownloadScheduler.h"
#include "TaskTestSupport.h"
#include "zsys23.h"
#include "ztest/TestSupport.h"

using namespace TaskTest;
using ZUtils::Ptr;

namespace {

// Waits inside its one process call, as a download waits on its server, until released;
// counts how many such items wait at once.
class WaitingItem : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    WaitingItem(int32_t release, int* waiting, int* most, ZUtils::Result result, double longest = 10.0)
        : mRelease(release), mWaiting(waiting), mMost(most), mResult(result), mLongest(longest)
    {}
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle*) override
    {
        EXPECT_EQ(queue, nullptr);
        started = true;
        *mMost = std::max(*mMost, ++*mWaiting);
        ZIF_WaitEventTimedCoop(mRelease, mLongest);
        --*mWaiting;
        return mResult;
    }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
    bool started = false;

private:
    int32_t mRelease;
    int* mWaiting;
    int* mMost;
    ZUtils::Result mResult;
    double mLongest;
};

class DownloadSchedulerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ZIF_SetEventCoop(release);
        scheduler->stop();
        EXPECT_EQ(scheduler->laneCount(), 0u) << "the lanes have ended";
        scheduler = nullptr;
        ZIF_DestroyEventCoop(release);
    }

    Ptr<HV::DownloadSchedulerImpl> scheduler = ZUtils::make<HV::DownloadSchedulerImpl>();
    int32_t release = ZIF_CreateEventCoop(1, 0);
};

TEST_F(DownloadSchedulerTest, ItemsThatWaitRunSideBySideUpToTheLanes)
{
    int waiting = 0;
    int most = 0;
    const uint32_t count = HV::DownloadSchedulerImpl::kLanes + 2;
    std::vector<Ptr<HV::TaskHandle>> handles(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto item = ZUtils::make<WaitingItem>(release, &waiting, &most, ZUtils::Result(0x100 + i));
        ASSERT_EQ(ZUtils::kSuccess, scheduler->scheduleWorkItem(item.get(), handles[i].put()));
    }
    ASSERT_TRUE(ZTest::pollUntil([&] { return waiting == int(HV::DownloadSchedulerImpl::kLanes); }));
    // The lanes are all taken: the rest wait for one to come free.
    for (int i = 0; i < 20; ++i)
        ZIF_PollTasks();
    EXPECT_EQ(most, int(HV::DownloadSchedulerImpl::kLanes));
    ZIF_SetEventCoop(release);
    for (uint32_t i = 0; i < count; ++i) {
        ASSERT_TRUE(ZTest::pollUntil([&] { return handles[i]->getStatus() != HV::kTaskNotFinished; }));
        EXPECT_EQ(ZUtils::Result(0x100 + i), handles[i]->getStatus());
    }
    EXPECT_EQ(0u, scheduler->getTaskCount());
}

TEST_F(DownloadSchedulerTest, AnItemCancelledBeforeALaneTakesItNeverRuns)
{
    int waiting = 0;
    int most = 0;
    std::vector<Ptr<WaitingItem>> items;
    std::vector<Ptr<HV::TaskHandle>> handles(HV::DownloadSchedulerImpl::kLanes + 1);
    for (Ptr<HV::TaskHandle>& handle : handles) {
        items.push_back(ZUtils::make<WaitingItem>(release, &waiting, &most, ZUtils::kSuccess));
        ASSERT_EQ(ZUtils::kSuccess, scheduler->scheduleWorkItem(items.back().get(), handle.put()));
    }
    ASSERT_TRUE(ZTest::pollUntil([&] { return waiting == int(HV::DownloadSchedulerImpl::kLanes); }));
    // The one left over is the one no lane has taken.
    auto left = std::find_if(items.begin(), items.end(), [](const Ptr<WaitingItem>& item) { return !item->started; });
    ASSERT_NE(left, items.end());
    Ptr<HV::TaskHandle>& handle = handles[size_t(left - items.begin())];
    handle->cancel();
    ZIF_SetEventCoop(release);
    ASSERT_TRUE(ended(handle));
    EXPECT_EQ(HV::kTaskCancelled, handle->getStatus());
    EXPECT_FALSE((*left)->started);
    EXPECT_EQ(int(HV::DownloadSchedulerImpl::kLanes), most);
    for (const Ptr<HV::TaskHandle>& each : handles)
        EXPECT_TRUE(ended(each));
}

// A quit lets the step under way end, so that no download is left half done.
TEST_F(DownloadSchedulerTest, StopWaitsForTheStepUnderWay)
{
    int waiting = 0;
    int most = 0;
    auto item = ZUtils::make<WaitingItem>(release, &waiting, &most, ZUtils::Result(0x123), 0.2);
    Ptr<HV::TaskHandle> handle;
    ASSERT_EQ(ZUtils::kSuccess, scheduler->scheduleWorkItem(item.get(), handle.put()));
    ASSERT_TRUE(ZTest::pollUntil([&] { return waiting == 1; }));
    scheduler->stop();
    EXPECT_EQ(ZUtils::Result(0x123), handle->getStatus());
    EXPECT_EQ(scheduler->laneCount(), 0u);
}

// A quit waits for no download a lane has not begun: those queued, and those asked
// for after it, end cancelled at once without running.
TEST_F(DownloadSchedulerTest, StopCancelsTheItemsNoLaneHasTaken)
{
    int waiting = 0;
    int most = 0;
    std::vector<Ptr<WaitingItem>> items;
    std::vector<Ptr<HV::TaskHandle>> handles(HV::DownloadSchedulerImpl::kLanes + 3);
    for (Ptr<HV::TaskHandle>& handle : handles) {
        items.push_back(ZUtils::make<WaitingItem>(release, &waiting, &most, ZUtils::kSuccess, 0.2));
        ASSERT_EQ(ZUtils::kSuccess, scheduler->scheduleWorkItem(items.back().get(), handle.put()));
    }
    ASSERT_TRUE(ZTest::pollUntil([&] { return waiting == int(HV::DownloadSchedulerImpl::kLanes); }));
    scheduler->stop();
    auto late = ZUtils::make<WaitingItem>(release, &waiting, &most, ZUtils::kSuccess, 0.2);
    Ptr<HV::TaskHandle> lateHandle;
    ASSERT_EQ(ZUtils::kSuccess, scheduler->scheduleWorkItem(late.get(), lateHandle.put()));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->started ? ZUtils::kSuccess : HV::kTaskCancelled, handles[i]->getStatus()) << i;
    EXPECT_EQ(int(std::count_if(items.begin(), items.end(), [](const auto& item) { return item->started; })),
              int(HV::DownloadSchedulerImpl::kLanes));
    EXPECT_EQ(HV::kTaskCancelled, lateHandle->getStatus());
    EXPECT_FALSE(late->started);
    EXPECT_EQ(0u, scheduler->getTaskCount());
}

TEST_F(DownloadSchedulerTest, ATaskThatWouldWaitForAnotherIsRefused)
{
    auto other = endlessTask();
    Ptr<HV::TaskHandle> otherHandle;
    ASSERT_EQ(ZUtils::kSuccess, scheduler->schedule(other.get(), otherHandle.put()));
    ZUtils::Result waited = ZUtils::kSuccess;
    auto waiter = task([&](HV::TaskContext* context, int) {
        waited = context->wait(otherHandle.get());
        return ZUtils::kSuccess;
    });
    Ptr<HV::TaskHandle> handle;
    ASSERT_EQ(ZUtils::kSuccess, scheduler->schedule(waiter.get(), handle.put()));
    ASSERT_TRUE(ended(handle));
    EXPECT_TRUE(ZUtils::failed(waited));
    otherHandle->cancel();
    EXPECT_TRUE(ZTest::pollUntil([&] { return otherHandle->getStatus() == HV::kTaskCancelled; }));
}

} // namespace
