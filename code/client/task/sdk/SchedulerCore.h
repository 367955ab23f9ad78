// What every scheduler shares: the run list kept in priority order, the suspended
// list, the moves between them, completion, the statistics line, and the quit flag
// that the quit message and the shell application's quit event set.
#pragma once

#include <stdint.h>

#include <atomic>

#include "ContextList.h"
#include "OwnLine.h"
#include "zmessage/Receiver.h"
#include "zshellext/EventSource.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"
#include "zutils/Statistics.h"
#include "zutils/String.h"

namespace HV {

extern ZUtils::LogCategory gTaskLog;

class SchedulerCore {
public:
    explicit SchedulerCore(const char* name);
    virtual ~SchedulerCore();
    SchedulerCore(const SchedulerCore&) = delete;
    SchedulerCore& operator=(const SchedulerCore&) = delete;

    // Ends the scheduler's threads or leaves the tick broadcaster.
    virtual void stop() {}
    // Front of the run list; the list is then to be re-ordered.
    virtual void enqueue(TaskContextBase* context);
    // Back of the run list.
    virtual void append(TaskContextBase* context);
    // Run list to suspended list: kFailure for a done context, 0 when suspended
    // already.
    virtual ZUtils::Result suspend(TaskContextBase* context);
    // Suspended list back through enqueue: kFailure for a done or running context.
    virtual ZUtils::Result resume(TaskContextBase* context);
    // Counts the context completed, finishes its handle, unlinks and frees it.
    virtual ZUtils::Result complete(TaskContextBase* context);
    // Completion without the freeing: counts the context completed, finishes its handle
    // (telling its listeners) and unlinks it. The caller deletes it after.
    void retire(TaskContextBase* context);

    // Sorts the run list by effective priority, highest first, in up to `rounds`
    // pairs of passes that keep equal priorities in order; then, above 256
    // contexts, brings the 64 of highest priority to the front.
    void reorder(uint32_t rounds);
    void markUnsorted()
    {
        mUnsorted = true;
        mKnownSorted = false;
    }
    bool unsorted() const { return mUnsorted; }

    uint32_t taskCount() const { return mRunList.count() + mInFlight + mSuspendedList.count(); }
    // Refreshes the statistics text and restarts the new and completed counts.
    void updateStatisticsText();
    const ZUtils::String& statisticsText() const { return mStatisticsText; }
    ZUtils::Statistic* statistic() const { return mStatistic.get(); }

    // Sets the quit flag and stops.
    void quit();
    bool quitting() const { return mQuit.value.load(std::memory_order_acquire); }

    ContextList& runList() { return mRunList; }
    ContextList& suspendedList() { return mSuspendedList; }
    uint32_t inFlight() const { return mInFlight; }

protected:
    // Registers the scheduler for the quit event of the shell application (when it
    // has an event source) and for the quit message.
    void listenForQuit(ZShellExt::EventHandler* handler, ZMessage::Receiver* receiver);
    // Leaves both, as far as they are still there.
    void stopListening(ZShellExt::EventHandler* handler, ZMessage::Receiver* receiver);

    void countNew() { ++mNew; }
    uint32_t mInFlight = 0;

private:
    void forwardPass();
    void backwardPass();
    void bringTopToFront();

    ContextList mRunList;
    ContextList mSuspendedList;
    bool mUnsorted = false;
    // A forward pass found the run list in order and nothing has been queued or
    // re-prioritised since: the top-64 walk would move nothing.
    bool mKnownSorted = false;
    // Polled by threads looking for work, apart from the lists and counts the owning
    // thread writes.
    OwnLine<std::atomic<bool>> mQuit{{}, {false}, {}};
    ZUtils::String mName;
    ZUtils::String mStatisticsText;
    uint32_t mNew = 0;
    uint32_t mCompleted = 0;
    ZUtils::Ptr<ZUtils::StatisticImpl> mStatistic;
    bool mListening = false;
    bool mHearingEvents = false;
};

} // namespace HV
