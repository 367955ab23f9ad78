// The schedulers: process-wide singletons made by class id.
//   kCoopSchedulerClass        one task at a time on a cooperative thread, by priority
//   kUpdateCoopSchedulerClass  the same on a second thread, in arrival order
//   kThreadedSchedulerClass    tasks in parallel on worker threads, fed by engine ticks
//   kTickSchedulerClass        one step of every task per engine tick
//   kWorkItemSchedulerClass    tasks and work items in the background work queue
//   kDownloadSchedulerClass    work items that wait on servers, several at once, on
//                              cooperative tasks of their own
// Every scheduler stops on the quit message or the shell application's event 0x70000.
#pragma once

#include <stdint.h>

#include "task/Task.h"
#include "zshell/Application.h"
#include "zutils/Unknown.h"
#include "zutils/WorkQueue.h"

namespace HV {

class Scheduler : public ZUtils::Unknown {
public:
    Z_INTERFACE(Scheduler, ZUtils::Unknown, "{3359DB35-5555-11DC-8E7A-0019D101F21B}");
    // Writes the new task's handle to `out` (the caller owns one reference); 0.
    virtual ZUtils::Result schedule(Task* task, TaskHandle** out) = 0;
    // Runnable, in flight and suspended tasks.
    virtual uint32_t getTaskCount() = 0;
};

class WorkItemScheduler : public Scheduler {
public:
    Z_INTERFACE(WorkItemScheduler, Scheduler, "{3359DB36-5555-11DC-8E7A-0019D101F21B}");
    // Runs the work item in the background work queue as a task; its handle ends with
    // the item's result.
    virtual ZUtils::Result scheduleWorkItem(ZUtils::WorkItem* item, TaskHandle** out) = 0;
};

// The shell application's event that stops every scheduler.
inline constexpr uint32_t kQuitEvent = ZShell::kQuitEvent;

inline constexpr ZUtils::UUID kCoopSchedulerClass = ZUtils::UUID::literal("{3359DB39-5555-11DC-8E7A-0019D101F21B}");
inline constexpr ZUtils::UUID kUpdateCoopSchedulerClass =
    ZUtils::UUID::literal("{626ADD37-3DFA-11E1-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kThreadedSchedulerClass = ZUtils::UUID::literal("{3359DB3A-5555-11DC-8E7A-0019D101F21B}");
inline constexpr ZUtils::UUID kTickSchedulerClass = ZUtils::UUID::literal("{3359DB3B-5555-11DC-8E7A-0019D101F21B}");
inline constexpr ZUtils::UUID kWorkItemSchedulerClass = ZUtils::UUID::literal("{3359DB3C-5555-11DC-8E7A-0019D101F21B}");
inline constexpr ZUtils::UUID kDownloadSchedulerClass = ZUtils::UUID::literal("{8C41E2F6-4B1D-4E7A-9B35-2F6D0A7C13E9}");

} // namespace HV
