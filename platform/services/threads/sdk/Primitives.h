// The processor service, events and locks of the thread service.
#pragma once

#include <condition_variable>
#include <mutex>

#include "zthreads/ThreadService.h"
#include "zutils/Implement.h"

namespace HV {

class ProcessorServiceImpl : public ZUtils::Implement<ProcessorService> {
public:
    uint32_t getProcessorCount() override;
    void pause() override;
    void yield() override;
};

// An auto-reset event of the engine system library: sticky, one wait per signal,
// settable from any thread.
class EventImpl : public ZUtils::Implement<Event> {
public:
    EventImpl();
    ~EventImpl() override;
    EventImpl(const EventImpl&) = delete;
    EventImpl& operator=(const EventImpl&) = delete;
    void signal() override;
    void wait() override;

private:
    int32_t mEvent;
};

// The event of worker threads: the same stickiness, waits that block the calling
// operating-system thread, and one waiter woken per signal (no herd of waiters
// racing for one signal). Not for cooperative tasks, whose waits must let the other
// tasks run.
class WorkerEventImpl : public ZUtils::Implement<Event> {
public:
    void signal() override;
    void wait() override;

private:
    std::mutex mMutex;
    std::condition_variable mSignalled;
    bool mSet = false;
};

class LockImpl : public ZUtils::Implement<Lock> {
public:
    void lock() override { mMutex.lock(); }
    void unlock() override { mMutex.unlock(); }

private:
    std::mutex mMutex;
};

} // namespace HV
