// The timeline executive: schedule, start, tick and stop of a plan's executors.
#include "TimelineExecutiveImpl.h"

#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zutils/LogSite.h"

namespace ZShowPlan {

ZUtils::Result TimelineExecutiveImpl::Entry::startRunning()
{
    if (!notRunning) {
        Z_LOG_ERROR(kShowPlanCategory, "Attempt to start running element.");
        return ZUtils::kFailure;
    }
    notRunning = false;
    timeBase = Time(0);
    executor->start();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineExecutiveImpl::Entry::resumeRunning(Time current)
{
    if (!notRunning) {
        Z_LOG_ERROR(kShowPlanCategory, "Attempt to start running element.");
        return ZUtils::kFailure;
    }
    notRunning = false;
    timeBase = Time(0);
    executor->resume(current);
    return ZUtils::kSuccess;
}

// Inline: the advance calls it once for every running entry on every tick.
inline int TimelineExecutiveImpl::Entry::tickRunning(Time current)
{
    ZUtils::Result answer = executor->tick(current);
    // Stopped from inside its own tick (the executive was stopped or paused).
    if (notRunning)
        return 1;
    if (answer == TimeElementExecutor::kMeasureFromNow)
        timeBase = current;
    Time elapsed = current - timeBase;
    if (elapsed > end || answer == TimeElementExecutor::kFinished) {
        executor->stop();
        notRunning = true;
        return 1;
    }
    return 0;
}

TimelineExecutiveImpl::~TimelineExecutiveImpl()
{
    stop();
}

ZUtils::Result TimelineExecutiveImpl::setPlan(ZUtils::Unknown* plan)
{
    // The running list points into the schedule about to be replaced.
    stop();
    mPlan = plan;
    // Replaced from inside an executor's tick: the entry being ticked lives on until
    // the advance is over.
    if (mAdvancing)
        mRetired.swap(mSchedule);
    mSchedule.clear();
    mNext = 0;
    flatten(plan);
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineExecutiveImpl::start()
{
    // A paused executive is stopped too, so that it is never registered twice and no
    // paused entry is resumed beside the restarted schedule.
    stop();
    mCurrentTime = Time(0);
    if (ZMessage::CTickBroadcaster ticks; ticks)
        ticks->addListener(this, 0, 0.0f, 0, 0);
    mState = State::Running;
    mNext = 0;
    advance();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineExecutiveImpl::stop()
{
    if (mState == State::Stopped)
        return ZUtils::kSuccess;
    if (ZMessage::CTickBroadcaster ticks; ticks)
        ticks->removeListener(this, 0);
    mState = State::Stopped;
    for (Entry* entry : mRunning) {
        if (!entry->notRunning) {
            entry->executor->stop();
            entry->notRunning = true;
        }
    }
    mRunning.clear();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineExecutiveImpl::pause()
{
    if (mState != State::Running)
        return ZUtils::kFailure;
    for (Entry* entry : mRunning) {
        if (!entry->notRunning) {
            entry->executor->stop();
            entry->notRunning = true;
        }
    }
    mState = State::Paused;
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineExecutiveImpl::resume()
{
    if (mState != State::Paused)
        return ZUtils::kFailure;
    mState = State::Running;
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineExecutiveImpl::getCurrentTime(Time* out)
{
    *out = mCurrentTime;
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineExecutiveImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    if (mState != State::Running)
        return ZUtils::kSuccess;
    mCurrentTime += Time::fromSeconds(seconds);
    advance();
    return ZUtils::kSuccess;
}

void TimelineExecutiveImpl::flatten(ZUtils::Unknown* element)
{
    if (!element)
        return;
    ZUtils::Ptr<TimeElement> timeElement;
    if (ZUtils::failed(timeElement.query(element)))
        return;
    ZUtils::Ptr<TimeElementExecutorFactory> factory;
    ZUtils::Ptr<TimeElementExecutor> executor;
    if (ZUtils::succeeded(factory.query(element)) && ZUtils::succeeded(factory->createExecutor(executor.put())) &&
        executor) {
        Time start = elementTime(timeElement.get(), kStartPoint);
        Time end = elementTime(timeElement.get(), kEndPoint);
        if (start.isSet() && end.isSet()) {
            Entry entry;
            entry.executor = executor;
            entry.start = start;
            entry.end = end;
            insert(std::move(entry));
        }
    }
    ZUtils::Ptr<ElementGroup> group;
    if (ZUtils::failed(group.query(element)))
        return;
    uint32_t count = group->getChildCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<Element> child;
        if (ZUtils::succeeded(group->getChild(i, child.put())))
            flatten(child.get());
    }
}

// Bisection over the sorted schedule. An entry whose start equals the probed entry's
// goes before it, so the order among equal starts follows from the probes made.
void TimelineExecutiveImpl::insert(Entry entry)
{
    int64_t lower = -1;
    int64_t upper = static_cast<int64_t>(mSchedule.size());
    while (upper - lower > 1) {
        int64_t middle = static_cast<uint32_t>(static_cast<uint32_t>(lower) + static_cast<uint32_t>(upper)) / 2u;
        Time probed = mSchedule[static_cast<size_t>(middle)].start;
        if (probed == entry.start) {
            upper = middle;
            break;
        }
        if (probed > entry.start)
            upper = middle;
        else
            lower = middle;
    }
    mSchedule.insert(mSchedule.begin() + upper, std::move(entry));
}

void TimelineExecutiveImpl::advance()
{
    if (mNext >= mSchedule.size() && mRunning.empty()) {
        stop();
        return;
    }
    // Held: an executor may release the last reference to the executive it runs in.
    ZUtils::Ptr<TimelineExecutive> self(this);
    mAdvancing = true;
    while (mState == State::Running && mNext < mSchedule.size() && mSchedule[mNext].start <= mCurrentTime) {
        Entry* entry = &mSchedule[mNext];
        mRunning.push_back(entry);
        entry->startRunning();
        ++mNext;
    }
    for (size_t i = 0; mState == State::Running && i < mRunning.size();) {
        Entry* entry = mRunning[i];
        if (entry->notRunning)
            entry->resumeRunning(mCurrentTime);
        int finished = entry->tickRunning(mCurrentTime);
        // An executor stopped, paused or re-planned the executive: the running list
        // is no longer the one being walked.
        if (mState != State::Running)
            break;
        if (finished == 1)
            mRunning.erase(mRunning.begin() + static_cast<ptrdiff_t>(i));
        else
            ++i;
    }
    mAdvancing = false;
    mRetired.clear();
}

} // namespace ZShowPlan
