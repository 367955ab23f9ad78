// Tasks: jobs that a scheduler runs in steps until they report their end.
//
//     class Loader : public ZUtils::Implement<HV::Task> {
//         ZUtils::Result run(HV::TaskContext* context) override
//         {
//             if (context->isCancelled()) return HV::kTaskCancelled;
//             ... one step ...
//             return done ? ZUtils::kSuccess : HV::kTaskNotFinished;
//         }
//     };
//     ZUtils::Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
//     ZUtils::Ptr<HV::TaskHandle> handle;
//     scheduler->schedule(loader, handle.put());
//
// The caller owns one reference to the handle. Releasing the last reference to the
// handle of an unfinished task cancels it, unless keepAlive was called.
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace HV {

// The task is to be called again; as a status: still pending.
inline constexpr ZUtils::Result kTaskNotFinished = 0x40002;
// A result was asked for before the task ended.
inline constexpr ZUtils::Result kTaskNotReady = 0x40003;
inline constexpr ZUtils::Result kTaskCancelled = ZUtils::resultCode(0x80041401);

class TaskContext;
class TaskHandle;

class Task : public ZUtils::Unknown {
public:
    Z_INTERFACE(Task, ZUtils::Unknown, "{3359DB33-5555-11DC-8E7A-0019D101F21B}");
    // kTaskNotFinished to be called again; any other value ends the task with it.
    virtual ZUtils::Result run(TaskContext* context) = 0;
};

// Told when a task ends; asked for the priority the listener lends to the task.
class TaskListener {
public:
    virtual ZUtils::Result taskFinished(TaskHandle* handle) = 0;
    virtual float taskValue() = 0;

protected:
    ~TaskListener() = default;
};

// What a running task talks to.
class TaskContext {
public:
    virtual bool isCancelled() = 0;
    // Suspends the task until the handle's task has ended (the task then returns
    // kTaskNotFinished); lends the task's priority to the awaited one. A scheduler
    // whose tasks cannot wait refuses with a failure and the task goes on.
    virtual ZUtils::Result wait(TaskHandle* handle) = 0;
    // kFailure when no result is stored.
    virtual ZUtils::Result getResult(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setResult(ZUtils::Unknown* result) = 0;
    virtual bool isWaiting() = 0;

protected:
    ~TaskContext() = default;
};

// What a handle forwards to while its task is alive.
class TaskHandleContext : public TaskContext {
public:
    virtual float getPriority() = 0;
    virtual ZUtils::Result setPriority(float priority) = 0;
    virtual ZUtils::Result getStatus() = 0;
    virtual bool waitsFor(TaskHandle* handle) = 0;
    virtual void invalidatePriority() = 0;
    virtual ZUtils::Result cancel() = 0;

protected:
    ~TaskHandleContext() = default;
};

class TaskHandle : public ZUtils::Unknown {
public:
    Z_INTERFACE(TaskHandle, ZUtils::Unknown, "{3359DB34-5555-11DC-8E7A-0019D101F21B}");
    // 0.0 once the task has ended.
    virtual float getPriority() = 0;
    // kTaskNotFinished until the task has ended, then its final status.
    virtual ZUtils::Result getStatus() = 0;
    // kTaskNotReady before the end; then 0, with the task's result (if any) written.
    virtual ZUtils::Result getResult(ZUtils::Unknown** out) = 0;
    // kFailure once the task has ended.
    virtual ZUtils::Result setPriority(float priority) = 0;
    // The handle keeps itself alive until the task ends.
    virtual ZUtils::Result keepAlive() = 0;
    // kFailure once the task has ended.
    virtual ZUtils::Result cancel() = 0;
    // Called at once when the task has ended already; not counted.
    virtual ZUtils::Result addListener(TaskListener* listener) = 0;
    virtual ZUtils::Result removeListener(TaskListener* listener) = 0;
    virtual bool waitsFor(TaskHandle* handle) = 0;
    virtual void invalidatePriority() = 0;
};

class DestructionListener {
public:
    virtual void objectDestroyed(ZUtils::Unknown* object) = 0;

protected:
    ~DestructionListener() = default;
};

class DestructionNotifier : public ZUtils::Unknown {
public:
    Z_INTERFACE(DestructionNotifier, ZUtils::Unknown, "{F29F95DA-818E-11DC-9900-0019D1030FFD}");
    virtual ZUtils::Result addDestructionListener(DestructionListener* listener) = 0;
    virtual ZUtils::Result removeDestructionListener(DestructionListener* listener) = 0;
};

} // namespace HV
