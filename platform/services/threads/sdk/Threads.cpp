/*
 * Runs a Runnable either as a cooperative task of the engine or on a std::thread of its own. A
 * name set before start is kept in the object and handed over when start creates the task or
 * thread. In both cases a reference to the runnable lasts until its run returns, so the caller may
 * drop its own after a successful start.
 */
#include "Threads.h"

#include <pthread.h>

#include <system_error>

#include "zsys23.h"

namespace HV {

ZUtils::Result SchedulerThreadImpl::setPriority(int32_t priority)
{
    mPriority = priority;
    // Before start mTask is -1, so the priority is only stored; start applies it once the task
    // exists.
    if (mTask > 0)
        ZIF_SetTaskPriority(mTask, priority);
    return ZUtils::kSuccess;
}

ZUtils::Result SchedulerThreadImpl::setName(const char* name)
{
    mName = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result SchedulerThreadImpl::start(Runnable* runnable)
{
    if (mRunnable || !runnable)
        return ZUtils::kFailure;
    mRunnable = runnable;
    // The task holds the thread object (and through it the runnable) until it ends.
    addRef();
    if (ZIF_CreateTaskCoop(&SchedulerThreadImpl::entry, this, &mTask, mName.c_str()) < 0) {
        // Undoes the two steps above, so that a failed start leaks no reference and can be tried
        // again.
        mRunnable = nullptr;
        release();
        return ZUtils::kFailure;
    }
    ZIF_SetTaskPriority(mTask, mPriority);
    return ZUtils::kSuccess;
}

int SchedulerThreadImpl::entry(void* argument)
{
    auto* self = static_cast<SchedulerThreadImpl*>(argument);
    // This local reference keeps the runnable alive after mRunnable is cleared. The release comes
    // last because it may destroy self.
    ZUtils::Ptr<Runnable> runnable = self->mRunnable;
    int result = runnable->run();
    self->mRunnable = nullptr;
    self->release();
    return result;
}

WorkerThreadImpl::~WorkerThreadImpl()
{
    if (!mThread.joinable())
        return;
    // The last reference may go on the thread itself, as its runnable ends.
    if (mThread.get_id() == std::this_thread::get_id())
        mThread.detach();
    else
        mThread.join();
}

ZUtils::Result WorkerThreadImpl::setPriority(int32_t priority)
{
    mPriority.store(priority, std::memory_order_relaxed);
    return ZUtils::kSuccess;
}

ZUtils::Result WorkerThreadImpl::setName(const char* name)
{
    mName = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result WorkerThreadImpl::start(Runnable* runnable)
{
    if (mThread.joinable() || !runnable)
        return ZUtils::kFailure;
    ZUtils::Ptr<Runnable> held(runnable);
    std::string name = mName.substr(0, 15); // the kernel keeps 15 characters
    try {
        // The closure owns the runnable and a copy of the name and never touches this object,
        // which may therefore go while the runnable is still running.
        mThread = std::thread([held = std::move(held), name]() {
            pthread_setname_np(pthread_self(), name.c_str());
            held->run();
        });
    } catch (const std::system_error&) {
        // The assignment did not happen, so mThread is still empty and start may be called again.
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

} // namespace HV
