#include "Primitives.h"

#include <unistd.h>

#include "zsys23.h"

namespace HV {

uint32_t ProcessorServiceImpl::getProcessorCount()
{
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
