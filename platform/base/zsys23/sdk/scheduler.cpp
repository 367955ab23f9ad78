// Cooperative tasks: fibers on the thread that loaded the library (the main task is
// that thread's own context). Switches happen only at waits, yields, suspensions and
// polls. The ready tasks are kept in priority order (smaller is more urgent, first come
// first served within one priority), except that a yielding task goes behind every
// ready task, so one yield lets each other ready task run exactly once. A yield also
// runs the poll callbacks when they have not run for a millisecond: a task that keeps
// the thread busy without ever blocking would otherwise leave them to wait for ever.
//
// When no task is ready, the thread idles in the task that blocked last: it runs the
// poll callbacks, fires due timers and sleeps on an eventfd until the next timer (at
// most 1 ms while poll callbacks are registered), until another thread sets an event
// or until one of the descriptors the poll callbacks list is ready. A callback that
// reports work (a socket ready, a delivery posted) has the callbacks run again at once,
// so a hand-over from one callback to the next costs no sleep. kMaxBusyIdleRounds rounds
// in a row without a sleep fall back to the plain slice, so an unread descriptor cannot
// keep the thread spinning: such rounds are cheap, and 64 of them take a small part of
// the 1 ms slice, while under real load (every round finds sockets ready) a pause every
// few rounds would leave the work waiting. A descriptor that is ready before the sleep
// begins counts as such a round; one that wakes the thread after it really slept does not.
//
// Events and their handles are shared with other operating-system threads under one
// mutex: a handle is looked up and used under it, so an event cannot be freed between
// the two. Destroying an event ends the waits on it as "not set". The ready list,
// timers and poll callbacks belong to the cooperative thread alone. A task woken from
// another thread is handed over through a list that the cooperative thread drains at
// its next switch point.
//
// What is where:
//   helpers              monotonic clock and deadlines
//   Records              Task, Event, Timer, PollCallback; the Scheduler class and instance
//   Ready list           insertion by priority, yielding to the back, popping
//   Waking, events       waking waiters, wakes from other threads, event create/destroy/set/reset
//   Timers and polling   timers, poll callbacks, idling on the eventfd
//   Switching            running and leaving fibers, task entry and finish
//   Task services        create, yield, poll, waits, suspension, priority
//   Other threads        waits of operating-system threads on events and tasks
//   C entry points       the ZIF_* functions of the task and event interface
#include "zsys23.h"
#include "zsys23_descriptors.h"
#include "zsys23_yield.h"

#include "Fiber.h"
#include "HandleTable.h"

#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <queue>
#include <string>
#include <vector>

namespace zsys23 {
namespace {

constexpr uint64_t kNanosecondsPerSecond = 1000000000ull;
constexpr uint64_t kIdlePollSliceNs = 1000000ull;  // poll callbacks run at least every 1 ms while idle
constexpr uint64_t kYieldPollSliceNs = 1000000ull; // and at most every 1 ms from yields
constexpr int kMaxBusyIdleRounds = 64;             // idle rounds without a sleep before the plain slice
constexpr int kFirstForeignTaskId = 0x40000001;    // cooperative ids of other operating-system threads

uint64_t nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * kNanosecondsPerSecond + uint64_t(now.tv_nsec);
}

uint64_t deadlineAfter(double seconds)
{
    const double ns = seconds * double(kNanosecondsPerSecond);
    const uint64_t now = nowNs();
    if (ns >= double(UINT64_MAX - now))
        return UINT64_MAX;
    return now + uint64_t(ns);
}

struct Event;

// Why a task cannot run.
enum class Block { None, Event, Sleep, Join, Finished };

struct Task {
    int32_t id = 0;
    std::string name;
    int (*entry)(void*) = nullptr;
    void* argument = nullptr;
    Fiber fiber;

    // Cooperative thread only.
    int priority = 0;
    Task* prev = nullptr; // ready list links
    Task* next = nullptr;
    bool queued = false;
    Block block = Block::None;
    bool suspended = false; // held by ZIF_SetTaskSuspended
    uint64_t timerGeneration = 0;
    int wakeResult = 0; // event waits: 1 set, 0 timed out; sleeps: 0 slept, 1 resumed early
    std::vector<Task*> joiners;

    // Guarded by the scheduler lock.
    Event* waitingOn = nullptr;
    bool finished = false;
};

struct Event {
    bool manualReset = false;
    bool set = false;
    bool destroyed = false;    // its handle is gone; the last foreign waiter frees it
    std::deque<Task*> waiters; // cooperative tasks, first come first served
    int foreignWaiters = 0;    // other operating-system threads blocked on it
};

struct Timer {
    uint64_t deadline;
    uint64_t generation;
    Task* task;
    bool operator>(const Timer& other) const { return deadline > other.deadline; }
};

struct PollCallback {
    int (*callback)(void*);
    int (*descriptors)(void*, pollfd*, int); // may be null
    void* context;
    bool removed;
};

class Scheduler {
public:
    Scheduler();

    // Any thread. Event handles that are stale or were never given out are ignored.
    int32_t createEvent(bool manualReset, bool initiallySet);
    void destroyEvent(int32_t handle);
    void setEvent(int32_t handle);
    void resetEvent(int32_t handle);
    void waitEventForeign(int32_t handle);
    int waitEventTimedForeign(int32_t handle, double seconds);
    void waitTaskForeign(int32_t id);
    Task* findTask(int32_t id);

    // Cooperative thread only.
    Task* current() const { return m_current; }
    int32_t createTask(int (*entry)(void*), void* argument, const char* name);
    void yield();
    void poll();
    void waitEvent(int32_t handle);
    int waitEventTimed(int32_t handle, double seconds);
    void waitTask(Task* task);
    int suspendFor(double seconds);
    void setSuspended(Task* task, bool suspended);
    void setPriority(Task* task, int priority);
    void addPollCallback(int (*callback)(void*), int (*descriptors)(void*, pollfd*, int), void* context);
    void removePollCallback(int (*callback)(void*), void* context);

private:
    static void taskEntry();

    void insertReady(Task* task);
    void removeReady(Task* task);
    Task* popReady();
    // The current task to the back of the ready list, the front one taken off and
    // given back (the current task queued behind every ready one), each link written
    // once.
    Task* rotateReady();
    void makeReady(Task* task);
    void wakeWaiter(Task* task, int result);
    bool takeSetState(Event* event);
    void queueCurrentOn(Event* event);
    void leaveForeignWait(Event* event);
    // Makes ready the tasks that other threads woke (a cheap test when there are none).
    void takeForeignWakes()
    {
        if (foreignPending().load(std::memory_order_acquire))
            takeForeignWakesNow();
    }
    // Set by other threads when they hand over a task they woke.
    static std::atomic_ref<int> foreignPending() { return std::atomic_ref<int>(ZIF_yieldWork.woken); }
    // Keeps ZIF_yieldWork.ready in step with the ready list and the timers. A timer whose
    // wait ended otherwise (its task's timerGeneration moved on) is dropped once it is
    // the first to fire, so that it no longer counts as pending until its deadline.
    void noteYieldWork()
    {
        while (!m_timers.empty() && m_timers.top().generation != m_timers.top().task->timerGeneration)
            m_timers.pop();
        ZIF_yieldWork.ready = m_readyHead || !m_timers.empty();
    }
    void takeForeignWakesNow();
    void fireTimers();
    // True when a callback reported work.
    bool runPollCallbacks();
    // Runs the poll callbacks from a yield when they have not run for a slice.
    void pollIfDue();
    // Fills m_idleFds with the wake eventfd and the callbacks' descriptors.
    void gatherIdleDescriptors();
    void idle();
    void switchAway(bool exiting);
    void runTask(Task* next, bool exiting);
    void freeZombie();
    void finishCurrent();
    void addTimer(Task* task, uint64_t deadline);
    bool currentIsRunnable() const { return m_current->block == Block::None && !m_current->suspended; }

    std::mutex m_lock;
    HandleTable<Event> m_events;           // guarded by m_lock
    std::condition_variable m_foreignWake; // other threads waiting on events or tasks
    std::vector<Task*> m_foreignWakes;     // tasks woken by other threads
    int m_wakeFd = -1;

    std::vector<Task*> m_tasks; // by id - 1; records are kept, ids never reused
    Task* m_current = nullptr;
    Task* m_readyHead = nullptr;
    Task* m_readyTail = nullptr;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> m_timers;
    std::vector<PollCallback> m_pollCallbacks;
    int m_pollDepth = 0;
    uint64_t m_lastPollNs = 0;     // when the poll callbacks last began to run
    std::vector<pollfd> m_idleFds; // reused by every idle round
    int m_busyIdleRounds = 0;      // idle rounds in a row that did not sleep
    Task* m_zombie = nullptr;      // a finished task whose stack is freed after switching away
};

// The library is loaded with the program, so its thread-local variables can live in
// the static block: read with one instruction instead of a call.
#define ZSYS23_STATIC_TLS __attribute__((tls_model("initial-exec")))
thread_local bool tIsCooperativeThread ZSYS23_STATIC_TLS = false;
thread_local int tForeignTaskId ZSYS23_STATIC_TLS = 0;
std::atomic<int> theNextForeignTaskId{kFirstForeignTaskId};

// Created while the library loads, on the thread that becomes the cooperative thread,
// before any other thread can call in (the check only serves calls made by other
// libraries' load-time code that runs first). It lives as long as the process: tasks
// may still be parked when the process exits.
Scheduler* theScheduler = nullptr;

[[gnu::noinline]] Scheduler& createScheduler()
{
    theScheduler = new Scheduler();
    return *theScheduler;
}

inline Scheduler& scheduler()
{
    return theScheduler ? *theScheduler : createScheduler();
}
[[maybe_unused]] const bool theSchedulerIsCreatedAtLoad = (scheduler(), true);

Scheduler::Scheduler()
{
    tIsCooperativeThread = true;
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        std::perror("zsys23: eventfd");
        std::abort();
    }
    auto* mainTask = new Task();
    mainTask->id = 1;
    mainTask->name = "main";
    adoptThreadFiber(mainTask->fiber);
    m_tasks.push_back(mainTask);
    m_current = mainTask;
}

// --- Ready list -------------------------------------------------------------------

void Scheduler::insertReady(Task* task)
{
    Task* before = m_readyHead;
    while (before && before->priority <= task->priority)
        before = before->next;
    task->next = before;
    task->prev = before ? before->prev : m_readyTail;
    if (task->prev)
        task->prev->next = task;
    else
        m_readyHead = task;
    if (before)
        before->prev = task;
    else
        m_readyTail = task;
    task->queued = true;
    noteYieldWork();
}

void Scheduler::removeReady(Task* task)
{
    if (task->prev)
        task->prev->next = task->next;
    else
        m_readyHead = task->next;
    if (task->next)
        task->next->prev = task->prev;
    else
        m_readyTail = task->prev;
    task->prev = task->next = nullptr;
    task->queued = false;
    noteYieldWork();
}

Task* Scheduler::rotateReady()
{
    Task* next = m_readyHead;
    Task* current = m_current;
    Task* rest = next->next;
    next->next = nullptr;
    next->queued = false;
    current->next = nullptr;
    current->queued = true;
    if (rest) {
        rest->prev = nullptr;
        m_readyHead = rest;
        m_readyTail->next = current;
        current->prev = m_readyTail;
    } else {
        m_readyHead = current;
        current->prev = nullptr;
    }
    m_readyTail = current;
    // The list still holds a task: ZIF_yieldWork.ready stays as it was.
    return next;
}

Task* Scheduler::popReady()
{
    Task* task = m_readyHead;
    if (task)
        removeReady(task);
    return task;
}

void Scheduler::makeReady(Task* task)
{
    task->block = Block::None;
    if (!task->suspended && !task->queued && task != m_current)
        insertReady(task);
}

// --- Waking -----------------------------------------------------------------------

// Called under the lock, with the task already taken off the event's waiters; the
// result is what its wait returns.
void Scheduler::wakeWaiter(Task* task, int result)
{
    task->waitingOn = nullptr;
    task->wakeResult = result;
    if (tIsCooperativeThread) {
        makeReady(task);
        return;
    }
    m_foreignWakes.push_back(task);
    foreignPending().store(1, std::memory_order_release);
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(m_wakeFd, &one, sizeof one);
}

void Scheduler::takeForeignWakesNow()
{
    std::vector<Task*> woken;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        woken.swap(m_foreignWakes);
        foreignPending().store(0, std::memory_order_relaxed);
    }
    for (Task* task : woken)
        makeReady(task);
}

int32_t Scheduler::createEvent(bool manualReset, bool initiallySet)
{
    auto event = std::make_unique<Event>();
    event->manualReset = manualReset;
    event->set = initiallySet;
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events.add(std::move(event));
}

void Scheduler::destroyEvent(int32_t handle)
{
    std::unique_ptr<Event> event;
    std::lock_guard<std::mutex> guard(m_lock);
    event = m_events.remove(handle);
    if (!event)
        return;
    event->destroyed = true;
    for (Task* waiter : event->waiters)
        wakeWaiter(waiter, 0);
    event->waiters.clear();
    if (event->foreignWaiters) {
        m_foreignWake.notify_all();
        event.release(); // freed by the last of its foreign waiters
    }
}

void Scheduler::setEvent(int32_t handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Event* event = m_events.find(handle);
    if (!event)
        return;
    if (event->manualReset) {
        event->set = true;
        for (Task* waiter : event->waiters)
            wakeWaiter(waiter, 1);
        event->waiters.clear();
    } else if (!event->waiters.empty()) {
        Task* waiter = event->waiters.front(); // the set is consumed by this waiter
        event->waiters.pop_front();
        wakeWaiter(waiter, 1);
        return;
    } else {
        event->set = true;
    }
    if (event->foreignWaiters)
        m_foreignWake.notify_all();
}

void Scheduler::resetEvent(int32_t handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (Event* event = m_events.find(handle))
        event->set = false;
}

// Called under the lock: whether the event is set, consuming an auto-reset set.
bool Scheduler::takeSetState(Event* event)
{
    if (!event->set)
        return false;
    if (!event->manualReset)
        event->set = false;
    return true;
}

// Called under the lock: the current task waits on the event from now on.
void Scheduler::queueCurrentOn(Event* event)
{
    event->waiters.push_back(m_current);
    m_current->waitingOn = event;
}

// --- Timers and polling -------------------------------------------------------------

void Scheduler::addTimer(Task* task, uint64_t deadline)
{
    ++task->timerGeneration;
    m_timers.push({deadline, task->timerGeneration, task});
    noteYieldWork();
}

void Scheduler::fireTimers()
{
    if (m_timers.empty())
        return;
    const uint64_t now = nowNs();
    while (!m_timers.empty() && m_timers.top().deadline <= now) {
        const Timer timer = m_timers.top();
        m_timers.pop();
        noteYieldWork();
        Task* task = timer.task;
        if (timer.generation != task->timerGeneration)
            continue; // the wait ended otherwise
        if (task->block == Block::Sleep) {
            task->wakeResult = 0;
            makeReady(task);
        } else if (task->block == Block::Event) {
            std::lock_guard<std::mutex> guard(m_lock);
            Event* event = task->waitingOn;
            if (!event)
                continue; // set from another thread; its wake is on the way
            event->waiters.erase(std::find(event->waiters.begin(), event->waiters.end(), task));
            task->waitingOn = nullptr;
            task->wakeResult = 0;
            makeReady(task);
        }
    }
}

bool Scheduler::runPollCallbacks()
{
    m_lastPollNs = nowNs();
    ++m_pollDepth;
    bool worked = false;
    // Callbacks added while polling run from the next poll on.
    const size_t count = m_pollCallbacks.size();
    for (size_t i = 0; i < count; ++i) {
        const PollCallback entry = m_pollCallbacks[i];
        if (!entry.removed && entry.callback(entry.context) != 0)
            worked = true;
    }
    if (--m_pollDepth == 0) {
        std::erase_if(m_pollCallbacks, [](const PollCallback& entry) { return entry.removed; });
    }
    return worked;
}

void Scheduler::addPollCallback(int (*callback)(void*), int (*descriptors)(void*, pollfd*, int), void* context)
{
    m_pollCallbacks.push_back({callback, descriptors, context, false});
}

void Scheduler::removePollCallback(int (*callback)(void*), void* context)
{
    for (PollCallback& entry : m_pollCallbacks) {
        if (!entry.removed && entry.callback == callback && entry.context == context) {
            entry.removed = true;
            break;
        }
    }
    if (m_pollDepth == 0) {
        std::erase_if(m_pollCallbacks, [](const PollCallback& entry) { return entry.removed; });
    }
}

void Scheduler::gatherIdleDescriptors()
{
    m_idleFds.assign(1, pollfd{m_wakeFd, POLLIN, 0});
    for (const PollCallback& entry : m_pollCallbacks) {
        if (entry.removed || !entry.descriptors)
            continue;
        const size_t at = m_idleFds.size();
        int room = 16;
        for (;;) {
            m_idleFds.resize(at + size_t(room));
            const int wanted = entry.descriptors(entry.context, m_idleFds.data() + at, room);
            if (wanted <= room) {
                m_idleFds.resize(at + size_t(std::max(wanted, 0)));
                break;
            }
            room = wanted;
        }
    }
}

void Scheduler::idle()
{
    takeForeignWakes();
    fireTimers();
    if (m_readyHead || currentIsRunnable()) {
        m_busyIdleRounds = 0;
        return;
    }
    const bool worked = runPollCallbacks();
    takeForeignWakes();
    fireTimers();
    if (m_readyHead || currentIsRunnable()) {
        m_busyIdleRounds = 0;
        return;
    }
    const bool mayStayBusy = m_busyIdleRounds < kMaxBusyIdleRounds;
    if (worked && mayStayBusy) {
        ++m_busyIdleRounds;
        return;
    }

    uint64_t waitNs = UINT64_MAX;
    if (!m_timers.empty()) {
        const uint64_t now = nowNs();
        const uint64_t deadline = m_timers.top().deadline;
        waitNs = deadline > now ? deadline - now : 0;
    }
    if (!m_pollCallbacks.empty())
        waitNs = std::min(waitNs, kIdlePollSliceNs);

    if (mayStayBusy)
        gatherIdleDescriptors();
    else
        m_idleFds.assign(1, pollfd{m_wakeFd, POLLIN, 0});
    // A look without waiting first: a descriptor found ready there ends an idle round
    // that did not sleep.
    const timespec noWait{0, 0};
    int ready = m_idleFds.size() > 1 ? ppoll(m_idleFds.data(), m_idleFds.size(), &noWait, nullptr) : 0;
    const bool readyAtOnce = ready > 0;
    if (!readyAtOnce) {
        timespec timeout{time_t(waitNs / kNanosecondsPerSecond), long(waitNs % kNanosecondsPerSecond)};
        ready = ppoll(m_idleFds.data(), m_idleFds.size(), waitNs == UINT64_MAX ? nullptr : &timeout, nullptr);
    }
    if (ready > 0 && m_idleFds[0].revents) {
        uint64_t count;
        [[maybe_unused]] ssize_t got = read(m_wakeFd, &count, sizeof count);
    }
    // A wake by a descriptor that was ready at once did not sleep; a wake after a wait,
    // a timeout or another thread's wake did.
    if (readyAtOnce && !m_idleFds[0].revents)
        ++m_busyIdleRounds;
    else
        m_busyIdleRounds = 0;
}

// --- Switching ----------------------------------------------------------------------

void Scheduler::freeZombie()
{
    if (!m_zombie)
        return;
    destroyFiber(m_zombie->fiber);
    m_zombie = nullptr;
}

void Scheduler::runTask(Task* next, bool exiting)
{
    Task* from = m_current;
    m_current = next;
    switchFiber(from->fiber, next->fiber, exiting);
    // Resumed: whoever switched here has set m_current back to this task.
    freeZombie();
}

// The current task cannot go on (it waits, sleeps, is suspended or has finished):
// run the next ready task, idling until there is one.
void Scheduler::switchAway(bool exiting)
{
    Task* next = popReady();
    while (!next) {
        idle();
        if (currentIsRunnable())
            return; // the idling task itself was woken
        next = popReady();
    }
    runTask(next, exiting);
}

void Scheduler::taskEntry()
{
    Scheduler& self = scheduler();
    Task* task = self.m_current;
    fiberStarted(task->fiber);
    self.freeZombie();
    task->entry(task->argument);
    self.finishCurrent();
}

void Scheduler::finishCurrent()
{
    Task* task = m_current;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        task->finished = true;
    }
    m_foreignWake.notify_all();
    for (Task* joiner : task->joiners)
        makeReady(joiner);
    task->joiners.clear();
    task->block = Block::Finished;
    m_zombie = task;
    switchAway(true);
    std::abort(); // a finished task is never resumed
}

// --- Task services ------------------------------------------------------------------

int32_t Scheduler::createTask(int (*entry)(void*), void* argument, const char* name)
{
    auto* task = new Task();
    task->entry = entry;
    task->argument = argument;
    task->name = name ? name : "";
    if (!createFiber(task->fiber, &Scheduler::taskEntry)) {
        delete task;
        return -1;
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_tasks.push_back(task);
        task->id = int32_t(m_tasks.size());
    }
    insertReady(task);
    return task->id;
}

Task* Scheduler::findTask(int32_t id)
{
    if (tIsCooperativeThread)
        return id >= 1 && size_t(id) <= m_tasks.size() ? m_tasks[id - 1] : nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    return id >= 1 && size_t(id) <= m_tasks.size() ? m_tasks[id - 1] : nullptr;
}

// A task that never blocks (a frame loop slower than its frame rate) only yields, so
// the thread never idles: without this, sockets and posted callbacks would wait on it.
void Scheduler::pollIfDue()
{
    if (m_pollCallbacks.empty() || m_pollDepth > 0 || nowNs() - m_lastPollNs < kYieldPollSliceNs)
        return;
    runPollCallbacks();
    takeForeignWakes();
}

void Scheduler::yield()
{
    takeForeignWakes();
    fireTimers();
    pollIfDue();
    if (!m_readyHead || !currentIsRunnable())
        return;
    runTask(rotateReady(), false);
}

void Scheduler::poll()
{
    runPollCallbacks();
    yield();
}

void Scheduler::waitEvent(int32_t handle)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        Event* event = m_events.find(handle);
        if (!event || takeSetState(event))
            return;
        queueCurrentOn(event);
    }
    m_current->block = Block::Event;
    switchAway(false);
}

int Scheduler::waitEventTimed(int32_t handle, double seconds)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        Event* event = m_events.find(handle);
        if (!event)
            return 0;
        if (takeSetState(event))
            return 1;
        if (!(seconds > 0))
            return 0;
        queueCurrentOn(event);
    }
    m_current->block = Block::Event;
    addTimer(m_current, deadlineAfter(seconds));
    switchAway(false);
    ++m_current->timerGeneration; // a pending timer of this wait no longer counts
    noteYieldWork();
    return m_current->wakeResult;
}

void Scheduler::waitTask(Task* task)
{
    if (task->finished || task == m_current)
        return;
    task->joiners.push_back(m_current);
    m_current->block = Block::Join;
    switchAway(false);
}

int Scheduler::suspendFor(double seconds)
{
    if (seconds <= 0) {
        yield();
        return 0;
    }
    m_current->block = Block::Sleep;
    m_current->wakeResult = 0;
    addTimer(m_current, deadlineAfter(seconds));
    switchAway(false);
    return m_current->wakeResult;
}

void Scheduler::setSuspended(Task* task, bool suspended)
{
    if (suspended) {
        if (task->suspended)
            return;
        task->suspended = true;
        if (task->queued)
            removeReady(task);
        if (task == m_current)
            switchAway(false);
        return;
    }
    if (task->block == Block::Sleep) {
        ++task->timerGeneration; // cancels the sleep's timer
        task->wakeResult = 1;
        task->suspended = false;
        makeReady(task);
        return;
    }
    if (!task->suspended)
        return;
    task->suspended = false;
    if (task->block == Block::None)
        makeReady(task);
}

// A ready task given its own priority again keeps its place: re-queued, it would go
// behind every ready task of that priority, and callers that set a priority while they
// wait for the task in a yielding loop would keep it from ever reaching the front.
void Scheduler::setPriority(Task* task, int priority)
{
    if (task->priority == priority)
        return;
    task->priority = priority;
    if (task->queued) {
        removeReady(task);
        insertReady(task);
    }
}

// --- Other operating-system threads -------------------------------------------------

// Called under the lock when a foreign wait ends: the last waiter on a destroyed
// event frees it.
void Scheduler::leaveForeignWait(Event* event)
{
    if (--event->foreignWaiters == 0 && event->destroyed)
        delete event;
}

void Scheduler::waitEventForeign(int32_t handle)
{
    std::unique_lock<std::mutex> guard(m_lock);
    Event* event = m_events.find(handle);
    if (!event)
        return;
    ++event->foreignWaiters;
    m_foreignWake.wait(guard, [event] { return event->set || event->destroyed; });
    if (!event->destroyed)
        takeSetState(event);
    leaveForeignWait(event);
}

int Scheduler::waitEventTimedForeign(int32_t handle, double seconds)
{
    std::unique_lock<std::mutex> guard(m_lock);
    Event* event = m_events.find(handle);
    if (!event)
        return 0;
    if (!event->set && seconds > 0) {
        ++event->foreignWaiters;
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(std::min(seconds, 1e9)));
        m_foreignWake.wait_until(guard, until, [event] { return event->set || event->destroyed; });
        const bool destroyed = event->destroyed;
        leaveForeignWait(event);
        if (destroyed)
            return 0;
    }
    return takeSetState(event) ? 1 : 0;
}

void Scheduler::waitTaskForeign(int32_t id)
{
    std::unique_lock<std::mutex> guard(m_lock);
    if (id < 1 || size_t(id) > m_tasks.size())
        return;
    Task* task = m_tasks[id - 1];
    m_foreignWake.wait(guard, [task] { return task->finished; });
}

} // namespace
} // namespace zsys23

using zsys23::scheduler;
using zsys23::tIsCooperativeThread;

extern "C" {

struct ZIF_YieldWork ZIF_yieldWork = {0, 0};

int ZIF_CurrentTaskId(void)
{
    return int(gettid());
}

int ZIF_CurrentTaskIdCoop(void)
{
    if (tIsCooperativeThread)
        return scheduler().current()->id;
    if (!zsys23::tForeignTaskId)
        zsys23::tForeignTaskId = zsys23::theNextForeignTaskId.fetch_add(1);
    return zsys23::tForeignTaskId;
}

int32_t ZIF_CreateEventCoop(int manualReset, int initiallySet)
{
    return scheduler().createEvent(manualReset != 0, initiallySet != 0);
}

void ZIF_DestroyEventCoop(int32_t event)
{
    scheduler().destroyEvent(event);
}

void ZIF_SetEventCoop(int32_t event)
{
    scheduler().setEvent(event);
}

void ZIF_ResetEventCoop(int32_t event)
{
    scheduler().resetEvent(event);
}

void ZIF_WaitEventCoop(int32_t event)
{
    if (tIsCooperativeThread)
        scheduler().waitEvent(event);
    else
        scheduler().waitEventForeign(event);
}

int ZIF_WaitEventTimedCoop(int32_t event, double seconds)
{
    return tIsCooperativeThread ? scheduler().waitEventTimed(event, seconds)
                                : scheduler().waitEventTimedForeign(event, seconds);
}

int ZIF_CreateTaskCoop(int (*entry)(void*), void* argument, int32_t* task, const char* name)
{
    if (!tIsCooperativeThread || !entry)
        return -1;
    const int32_t id = scheduler().createTask(entry, argument, name);
    if (id < 0)
        return -1;
    if (task)
        *task = id;
    return 0;
}

void ZIF_SetTaskPriority(int32_t task, int priority)
{
    if (!tIsCooperativeThread)
        return;
    if (zsys23::Task* record = scheduler().findTask(task))
        scheduler().setPriority(record, priority);
}

void ZIF_WaitTaskCoop(int32_t task)
{
    if (!tIsCooperativeThread) {
        scheduler().waitTaskForeign(task);
        return;
    }
    if (zsys23::Task* record = scheduler().findTask(task))
        scheduler().waitTask(record);
}

void ZIF_YieldCoop(void)
{
    if (tIsCooperativeThread)
        scheduler().yield();
    else
        sched_yield();
}

void ZIF_PollTasks(void)
{
    if (tIsCooperativeThread)
        scheduler().poll();
    else
        sched_yield();
}

int ZIF_SuspendFor(double seconds)
{
    if (tIsCooperativeThread)
        return scheduler().suspendFor(seconds);
    if (seconds > 0) {
        timespec pause{time_t(seconds), long((seconds - double(time_t(seconds))) * 1e9)};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {}
    }
    return 0;
}

void ZIF_SetTaskSuspended(int32_t task, int suspended)
{
    if (!tIsCooperativeThread)
        return;
    if (zsys23::Task* record = scheduler().findTask(task))
        scheduler().setSuspended(record, suspended != 0);
}

int ZIF_TaskSuspended(int32_t task)
{
    if (!tIsCooperativeThread)
        return 0;
    zsys23::Task* record = scheduler().findTask(task);
    return record && (record->suspended || record->block == zsys23::Block::Sleep);
}

void ZIF_Yield(void)
{
    sched_yield();
}

int ZIF_AddPollCallback(int (*callback)(void*), void* context)
{
    return ZIF_AddPollCallbackWithDescriptors(callback, nullptr, context);
}

int ZIF_AddPollCallbackWithDescriptors(int (*callback)(void*), int (*descriptors)(void*, struct pollfd*, int),
                                       void* context)
{
    if (tIsCooperativeThread && callback)
        scheduler().addPollCallback(callback, descriptors, context);
    return 0;
}

int ZIF_RemovePollCallback(int (*callback)(void*), void* context)
{
    if (tIsCooperativeThread)
        scheduler().removePollCallback(callback, context);
    return 0;
}

} // extern "C"
