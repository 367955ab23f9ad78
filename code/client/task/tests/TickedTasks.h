// A test of tasks run on a tick scheduler that the test steps: schedule hands a task to
// the scheduler, tick runs one step of every runnable task; the scheduler quits at the
// end of the test.
#pragma once

#include <gtest/gtest.h>

#include "TickScheduler.h"
#include "zutils/Ptr.h"

namespace TaskTest {

class TickedTasks : public ::testing::Test {
protected:
    void TearDown() override { scheduler->quit(); }

    ZUtils::Ptr<HV::TaskHandle> schedule(HV::Task* task)
    {
        ZUtils::Ptr<HV::TaskHandle> handle;
        EXPECT_EQ(ZUtils::kSuccess, scheduler->schedule(task, handle.put()));
        return handle;
    }
    void tick() { scheduler->tick(nullptr, 0, 0.0f); }

    ZUtils::Ptr<HV::TickSchedulerImpl> scheduler = ZUtils::make<HV::TickSchedulerImpl>();
};

} // namespace TaskTest
