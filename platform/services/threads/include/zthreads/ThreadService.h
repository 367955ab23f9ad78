// The thread service of the task schedulers: the processor service, threads that run
// a runnable once, sticky events and locks, each made by class id.
//
//     ZUtils::Ptr<HV::Thread> thread;
//     thread.create(HV::kWorkerThreadClass);
//     thread->setName("worker");
//     thread->start(runnable);                 // runnable->run() on the new thread
//
// Scheduler threads (kSchedulerThreadClass) are tasks of the engine system library on
// the cooperative thread: they switch only where they wait, pause or yield, so code
// that runs on them needs no lock against the other cooperative tasks. They are
// started from the cooperative thread. Worker threads (kWorkerThreadClass) are
// operating-system threads.
//
// Events are sticky: a signal given while nobody waits lets the next wait return; one
// signal releases one wait. They may be signalled from any thread. A wait on a
// scheduler event (kSchedulerEventClass) blocks the calling cooperative task (other
// tasks run meanwhile) or the calling thread; worker events (kWorkerEventClass) are
// waited on by worker threads only.
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace HV {

// Something a thread runs.
class Runnable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Runnable, ZUtils::Unknown, "{1CA5BBFC-EDC1-11DB-9900-0019D1030FFD}");
    virtual int32_t run() = 0;
};

class ProcessorService : public ZUtils::Unknown {
public:
    Z_INTERFACE(ProcessorService, ZUtils::Unknown, "{1CA5BBFA-EDC1-11DB-9900-0019D1030FFD}");
    // The processors online (at least 1).
    virtual uint32_t getProcessorCount() = 0;
    // Lets the other ready cooperative tasks run once (another thread: yields the
    // processor), then returns.
    virtual void pause() = 0;
    // As pause.
    virtual void yield() = 0;
};

class Thread : public ZUtils::Unknown {
public:
    Z_INTERFACE(Thread, ZUtils::Unknown, "{1CA5BBFB-EDC1-11DB-9900-0019D1030FFD}");
    // Smaller numbers are more urgent (a worker thread keeps the number only).
    virtual ZUtils::Result setPriority(int32_t priority) = 0;
    // Before start: the name of the task or thread.
    virtual ZUtils::Result setName(const char* name) = 0;
    // Runs the runnable's run once on the new thread, which then ends; the runnable
    // and the thread object are referenced until then. kFailure when started already
    // or when no thread can be made.
    virtual ZUtils::Result start(Runnable* runnable) = 0;
};

class Event : public ZUtils::Unknown {
public:
    Z_INTERFACE(Event, ZUtils::Unknown, "{1CA5BC00-EDC1-11DB-9900-0019D1030FFD}");
    virtual void signal() = 0;
    virtual void wait() = 0;
};

class Lock : public ZUtils::Unknown {
public:
    Z_INTERFACE(Lock, ZUtils::Unknown, "{1CA5BBFD-EDC1-11DB-9900-0019D1030FFD}");
    // Blocks other threads until unlocked (not recursive).
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

inline constexpr ZUtils::UUID kProcessorServiceClass = ZUtils::UUID::literal("{1CA5BC01-EDC1-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kSchedulerThreadClass = ZUtils::UUID::literal("{1CA5BC03-EDC1-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kWorkerThreadClass = ZUtils::UUID::literal("{1CA5BC02-EDC1-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kSchedulerEventClass = ZUtils::UUID::literal("{2A600630-EDC1-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kWorkerEventClass = ZUtils::UUID::literal("{AF0F3DF9-EDCA-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kLockClass = ZUtils::UUID::literal("{2A600632-EDC1-11DB-9900-0019D1030FFD}");

} // namespace HV
