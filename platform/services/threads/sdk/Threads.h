// Threads of the thread service: scheduler threads are cooperative tasks of the
// engine system library, worker threads are operating-system threads.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "zthreads/ThreadService.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class SchedulerThreadImpl : public ZUtils::Implement<Thread> {
public:
    ZUtils::Result setPriority(int32_t priority) override;
    ZUtils::Result setName(const char* name) override;
    ZUtils::Result start(Runnable* runnable) override;

private:
    // Gives back the reference that start took, so it must run exactly once for each task created.
    static int entry(void* argument);

    std::string mName = "HV::Thread";
    int32_t mPriority = 0;
    // Stays -1 until start fills it in.
    int32_t mTask = -1;
    // Set from start until run returns; while it is set, another start fails.
    ZUtils::Ptr<Runnable> mRunnable;
};

class WorkerThreadImpl : public ZUtils::Implement<Thread> {
public:
    WorkerThreadImpl() = default;
    ~WorkerThreadImpl() override;
    WorkerThreadImpl(const WorkerThreadImpl&) = delete;
    WorkerThreadImpl& operator=(const WorkerThreadImpl&) = delete;
    ZUtils::Result setPriority(int32_t priority) override;
    ZUtils::Result setName(const char* name) override;
    ZUtils::Result start(Runnable* runnable) override;

private:
    std::string mName = "HV::Thread";
    std::atomic<int32_t> mPriority{0};
    // Remains joinable after the runnable has returned, so an object that started once refuses
    // every later start. The destructor waits here for the runnable to end, unless it runs on this
    // very thread.
    std::thread mThread;
};

} // namespace HV
