#include "Primitives.h"

#include <sched.h>
#include <unistd.h>

#include "zsys23.h"

namespace HV {

// The processors this process may run on (its affinity, as taskset or a container
// limits it), not the machine's count.
uint32_t ProcessorServiceImpl::getProcessorCount()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0)
            return static_cast<uint32_t>(count);
    }
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1u : static_cast<uint32_t>(count);
}

void ProcessorServiceImpl::pause()
{
    // On the cooperative thread this lets every other ready task run once; on any
    // other thread it yields the processor.
    ZIF_YieldCoop();
}

void ProcessorServiceImpl::yield()
{
    ZIF_YieldCoop();
}

EventImpl::EventImpl() : mEvent(ZIF_CreateEventCoop(0, 0)) {}

EventImpl::~EventImpl()
{
    if (mEvent > 0)
        ZIF_DestroyEventCoop(mEvent);
}

void EventImpl::signal()
{
    ZIF_SetEventCoop(mEvent);
}

void EventImpl::wait()
{
    ZIF_WaitEventCoop(mEvent);
}

void WorkerEventImpl::signal()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSet = true;
    }
    mSignalled.notify_one();
}

void WorkerEventImpl::wait()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mSignalled.wait(lock, [this] { return mSet; });
    mSet = false;
}

} // namespace HV
