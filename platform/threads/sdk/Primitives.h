// The processor service, events and locks of the thread service.
#pragma once

#include <mutex>

#include "hvthread/ThreadService.h"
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

class LockImpl : public ZUtils::Implement<Lock> {
public:
    void lock() override { mMutex.lock(); }
    void unlock() override { mMutex.unlock(); }

private:
    std::mutex mMutex;
};

} // namespace HV
