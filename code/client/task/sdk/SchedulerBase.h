// The component side that every scheduler shares: the scheduler facet's schedule and
// task count, the statistics provider, the quit event handler and the quit message
// receiver, over the core. `Primary...` are the scheduler's own interfaces, the
// first of them its primary one.
#pragma once

#include "SchedulerCore.h"
#include "task/Scheduler.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"

namespace HV {

template <class Context, class... Primary>
class SchedulerBase
    : public ZUtils::Implement<Primary..., ZUtils::StatsProvider, ZShellExt::EventHandler, ZMessage::Receiver>,
      public SchedulerCore {
public:
    explicit SchedulerBase(const char* name) : SchedulerCore(name)
    {
        listenForQuit(this, this);
        mStatsManager = ZUtils::CStatsManager();
        if (mStatsManager)
            mStatsManager->addProvider(this);
    }
    ~SchedulerBase() override
    {
        if (mStatsManager)
            mStatsManager->removeProvider(this);
        stopListening(this, this);
    }

    // Scheduler
    ZUtils::Result schedule(Task* task, TaskHandle** out) override
    {
        if (!task || !out)
            return ZUtils::kInvalidData;
        countNew();
        auto* context = new Context(this, static_cast<ZUtils::Unknown*>(static_cast<Scheduler*>(this)), task);
        // The handle first: queueing may run the task to its end (a submission to the
        // background work queue can wait until the queue has run empty).
        *out = context->handle();
        queueNew(context);
        return ZUtils::kSuccess;
    }
    uint32_t getTaskCount() override { return taskCount(); }

    // StatsProvider
    ZUtils::Result updateStatistics(uint32_t, float) override
    {
        updateStatisticsText();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getStatistics(ZUtils::UnknownCollector* collector) override
    {
        if (!collector)
            return ZUtils::kFailure;
        ZUtils::Unknown* item = statistic();
        collector->add(1, &item);
        return ZUtils::kSuccess;
    }

    // EventHandler: the shell application's quit event.
    ZUtils::Result handleEvent(ZUtils::Unknown*, ZShellExt::Event*) override
    {
        quit();
        return ZShellExt::kEventDeclined;
    }

    // Receiver: the quit message.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (message && message->getType() == ZMessage::kQuitMessageType)
            quit();
        return ZUtils::kSuccess;
    }

protected:
    // Where schedule puts a new context: the front of the run list.
    virtual void queueNew(TaskContextBase* context) { enqueue(context); }

private:
    ZUtils::Ptr<ZUtils::StatsManager> mStatsManager;
};

} // namespace HV
