#include "SchedulerCore.h"

#include <algorithm>
#include <vector>

#include "task/Scheduler.h"
#include "zmessage/MessageManager.h"
#include "zshell/Application.h"
#include "zutils/Allocator.h"

namespace HV {

ZUtils::LogCategory gTaskLog("task");

namespace {

// Above this many runnable contexts, only the top ones are brought forward.
constexpr uint32_t kFullSortLimit = 256;
constexpr size_t kTopCount = 64;

} // namespace

SchedulerCore::SchedulerCore(const char* name) : mName(name)
{
    mStatistic = ZUtils::make<ZUtils::StatisticImpl>(mName.utf8(), gTaskLog.id(), 0, &mStatisticsText);
}

SchedulerCore::~SchedulerCore() = default;

void SchedulerCore::listenForQuit(ZShellExt::EventHandler* handler, ZMessage::Receiver* receiver)
{
    ZShell::CApplication application;
    ZUtils::Ptr<ZShellExt::EventSource> events;
    if (application && ZUtils::succeeded(events.query(application.get())))
        mHearingEvents = ZUtils::succeeded(events->addEventHandler(kQuitEvent, handler));
    ZMessage::CMessageManager messages;
    if (messages)
        mListening = ZUtils::succeeded(messages->subscribe(nullptr, receiver, 0, 0, &ZMessage::kQuitMessageInterface));
}

void SchedulerCore::stopListening(ZShellExt::EventHandler* handler, ZMessage::Receiver* receiver)
{
    if (!mListening && !mHearingEvents)
        return;
    // A singleton goes as its library unloads, when the message service and the shell
    // application may be gone already: that is no error. The application does not
    // hold its handlers: the handler leaves before it goes.
    ZUtils::setErrorSuppressed(ZUtils::kClassNotAvailable);
    if (mHearingEvents) {
        mHearingEvents = false;
        ZShell::CApplication application;
        ZUtils::Ptr<ZShellExt::EventSource> events;
        if (application && ZUtils::succeeded(events.query(application.get())))
            events->removeEventHandler(handler);
    }
    if (mListening) {
        mListening = false;
        ZMessage::CMessageManager messages;
        if (messages)
            messages->unsubscribeFiltered(nullptr, receiver, 0, 0, &ZMessage::kQuitMessageInterface);
    }
    ZUtils::clearErrorSuppressed(ZUtils::kClassNotAvailable);
}

void SchedulerCore::quit()
{
    mQuit.value.store(true, std::memory_order_release);
    stop();
}

void SchedulerCore::enqueue(TaskContextBase* context)
{
    // Its effective priority is worked out now, while the context is at hand (it then
    // also hands priority changes on). In front of a list in order, a context of no
    // lower priority than the old front leaves it in order: no pass has to fetch every
    // context again to find that out.
    const float value = context->taskValue();
    TaskContextBase* front = mRunList.front();
    const bool inOrder = !front || (mKnownSorted && value >= front->taskValue());
    mRunList.pushFront(context);
    if (!inOrder) {
        markUnsorted();
    } else if (!front) {
        mUnsorted = false;
        mKnownSorted = true;
    }
}

void SchedulerCore::append(TaskContextBase* context)
{
    mRunList.pushBack(context);
    mKnownSorted = false;
}

ZUtils::Result SchedulerCore::suspend(TaskContextBase* context)
{
    if (context->hasFlag(TaskContextBase::kDone))
        return ZUtils::kFailure;
    if (context->hasFlag(TaskContextBase::kSuspended))
        return ZUtils::kSuccess;
    context->setFlag(TaskContextBase::kSuspended);
    if (context->list)
        context->list->remove(context);
    mSuspendedList.pushBack(context);
    return ZUtils::kSuccess;
}

ZUtils::Result SchedulerCore::resume(TaskContextBase* context)
{
    if (context->hasFlag(TaskContextBase::kDone) || !context->hasFlag(TaskContextBase::kSuspended))
        return ZUtils::kFailure;
    context->clearFlag(TaskContextBase::kSuspended);
    if (context->list)
        context->list->remove(context);
    enqueue(context);
    return ZUtils::kSuccess;
}

ZUtils::Result SchedulerCore::complete(TaskContextBase* context)
{
    retire(context);
    delete context;
    return ZUtils::kSuccess;
}

void SchedulerCore::retire(TaskContextBase* context)
{
    ++mCompleted;
    context->completeHandle();
    if (context->list)
        context->list->remove(context);
}

void SchedulerCore::updateStatisticsText()
{
    uint32_t running = mRunList.count() + mInFlight;
    uint32_t suspended = mSuspendedList.count();
    mStatisticsText = "";
    mStatisticsText.printf("running %d, suspended %d, total %d, new %d, completed %d", static_cast<int>(running),
                           static_cast<int>(suspended), static_cast<int>(running + suspended), static_cast<int>(mNew),
                           static_cast<int>(mCompleted));
    mNew = 0;
    mCompleted = 0;
}

void SchedulerCore::reorder(uint32_t rounds)
{
    for (uint32_t round = 0; round < rounds; ++round) {
        if (!mUnsorted)
            break;
        mUnsorted = false;
        forwardPass();
        if (!mUnsorted)
            break;
        mUnsorted = false;
        backwardPass();
    }
    if (mRunList.count() > kFullSortLimit && !mKnownSorted)
        bringTopToFront();
}

// A low-priority context sinks past every higher one that follows it, to just before
// the first one of lower or equal priority.
void SchedulerCore::forwardPass()
{
    TaskContextBase* carried = mRunList.front();
    if (!carried)
        return;
    float carriedPriority = carried->taskValue();
    bool marked = false;
    for (TaskContextBase* next = mRunList.after(carried); next;) {
        TaskContextBase* following = mRunList.after(next);
        float priority = next->taskValue();
        if (priority > carriedPriority) {
            marked = true;
            mUnsorted = true;
        } else {
            if (marked) {
                mRunList.remove(carried);
                mRunList.insertBefore(next, carried);
                marked = false;
            }
            carried = next;
            carriedPriority = priority;
        }
        next = following;
    }
    if (marked) {
        mRunList.remove(carried);
        mRunList.pushBack(carried);
    }
    if (!mUnsorted)
        mKnownSorted = true;
}

// The mirror image: a high-priority context rises to just after the first one of
// higher or equal priority.
void SchedulerCore::backwardPass()
{
    TaskContextBase* carried = mRunList.back();
    if (!carried)
        return;
    float carriedPriority = carried->taskValue();
    bool marked = false;
    for (TaskContextBase* previous = mRunList.before(carried); previous;) {
        TaskContextBase* preceding = mRunList.before(previous);
        float priority = previous->taskValue();
        if (priority < carriedPriority) {
            marked = true;
            mUnsorted = true;
        } else {
            if (marked) {
                mRunList.remove(carried);
                mRunList.insertAfter(previous, carried);
                marked = false;
            }
            carried = previous;
            carriedPriority = priority;
        }
        previous = preceding;
    }
    if (marked) {
        mRunList.remove(carried);
        mRunList.pushFront(carried);
    }
}

void SchedulerCore::bringTopToFront()
{
    struct Entry {
        float priority;
        TaskContextBase* context;
    };
    std::vector<Entry> top;
    top.reserve(kTopCount);
    float threshold = 0.0f;
    for (TaskContextBase* context = mRunList.front(); context; context = mRunList.after(context)) {
        float priority = context->taskValue();
        if (priority <= threshold && top.size() >= kTopCount)
            continue;
        if (top.size() >= kTopCount)
            top.erase(top.begin());
        // Before its equals, so that contexts of equal priority keep their order.
        auto position = std::lower_bound(top.begin(), top.end(), priority,
                                         [](const Entry& entry, float value) { return entry.priority < value; });
        top.insert(position, Entry{priority, context});
        threshold = top.front().priority;
    }
    for (const Entry& entry : top) {
        mRunList.remove(entry.context);
        mRunList.pushFront(entry.context);
    }
}

} // namespace HV
