// The engine system library: cooperative tasks and their events, poll callbacks,
// critical sections, task identifiers, clocks, the environment and the allocator hook.
//
// Cooperative tasks are fibers on one operating-system thread (the thread that first
// calls into the library; its own context is the "main task"). A task runs until it
// waits, yields, suspends itself or polls; only then does another task run, so code
// that runs on the cooperative thread needs no lock against the other tasks.
//
// Calls from any other operating-system thread are safe: events may be set there and
// wake the cooperative thread, waits there block that thread, and such a thread has a
// distinct cooperative task identifier of its own.
#pragma once

#include <stdint.h>

#define ZSYS23_API __attribute__((visibility("default")))
// Called through the global offset table, without a jump through the procedure linkage
// table: for the calls made at every task switch (GCC only; clang makes a PLT call).
#if defined(__GNUC__) && !defined(__clang__)
#define ZSYS23_NOPLT __attribute__((noplt))
#else
#define ZSYS23_NOPLT
#endif

namespace ZUtils {
class Allocator;
}

extern "C" {

// --- Critical sections: recursive mutual exclusion between operating-system threads.
ZSYS23_API int32_t ZIF_CreateCriticalSection(void);
ZSYS23_API void ZIF_DestroyCriticalSection(int32_t section);
ZSYS23_API void ZIF_EnterCriticalSection(int32_t section);
ZSYS23_API void ZIF_ExitCriticalSection(int32_t section);

// --- Identifiers.
// The calling operating-system thread (mutex owners, log lines).
ZSYS23_API int ZIF_CurrentTaskId(void);
// The calling cooperative task: the handle that ZIF_CreateTaskCoop stored for it;
// the main task is 1. Other operating-system threads get a distinct per-thread value.
ZSYS23_API int ZIF_CurrentTaskIdCoop(void);

// --- Cooperative events. Handles are positive; callers use -1 for "none".
// Auto-reset (manualReset 0): one waiter passes per set and the set state is consumed.
// Manual-reset: stays set, releasing every waiter, until reset.
// Every call is safe from any thread, also against the event's destruction. The handle
// of a destroyed event stays stale (it never names a later event): calls with it do
// nothing, and waits on it return at once (0 for the timed wait).
ZSYS23_API int32_t ZIF_CreateEventCoop(int manualReset, int initiallySet);
// Waits on the event that are under way end as if timed out (the timed wait returns 0).
ZSYS23_API void ZIF_DestroyEventCoop(int32_t event);
ZSYS23_API void ZIF_SetEventCoop(int32_t event); // from any thread
ZSYS23_API void ZIF_ResetEventCoop(int32_t event);
// Blocks the calling cooperative task (or the calling foreign thread) until set.
ZSYS23_API void ZIF_WaitEventCoop(int32_t event);
// Non-zero when the event was set within the time, 0 on time-out; 0 seconds only tests.
ZSYS23_API int ZIF_WaitEventTimedCoop(int32_t event, double seconds);

// --- Cooperative tasks.
// Starts a task running entry(argument); it first runs at the next switch. Stores its
// handle in *task (when task is not null) and returns 0, or a negative value on failure.
ZSYS23_API int ZIF_CreateTaskCoop(int (*entry)(void*), void* argument, int32_t* task, const char* name);
// Smaller numbers are more urgent; new tasks and the main task have priority 0.
ZSYS23_API void ZIF_SetTaskPriority(int32_t task, int priority);
// Returns when the task's entry function has returned (at once when it already has).
ZSYS23_API void ZIF_WaitTaskCoop(int32_t task);
// Lets every other ready task run once (in priority order), then returns. The poll
// callbacks run first when they have not run for a millisecond, so a task that only
// yields (never waits) still has its sockets served.
ZSYS23_API ZSYS23_NOPLT void ZIF_YieldCoop(void);
// Runs the poll callbacks, then every ready task once, then returns.
ZSYS23_API void ZIF_PollTasks(void);
// Suspends the calling task for at least the given seconds. Returns 0 after the time,
// non-zero when the task was resumed early by ZIF_SetTaskSuspended(task, 0).
ZSYS23_API int ZIF_SuspendFor(double seconds);
// Suspends a task indefinitely (suspended non-zero) or resumes it (0). A task that
// suspends itself switches away at once.
ZSYS23_API void ZIF_SetTaskSuspended(int32_t task, int suspended);
ZSYS23_API int ZIF_TaskSuspended(int32_t task);
// Yields the processor of the calling operating-system thread.
ZSYS23_API void ZIF_Yield(void);

// --- Poll callbacks: called with their context on every poll, and while the
// cooperative thread idles, until removed. Both return 0.
ZSYS23_API int ZIF_AddPollCallback(int (*callback)(void*), void* context);
ZSYS23_API int ZIF_RemovePollCallback(int (*callback)(void*), void* context);

// --- Clocks.
// Monotonic seconds since a fixed zero point (the library's load).
ZSYS23_API double ZIF_ZeroBasedTime(void);
// The same clock in ticks, and ticks per second.
ZSYS23_API uint64_t ZIF_ZeroBasedTimeUInt64(void);
ZSYS23_API uint64_t ZIF_ZeroBasedTimeFrequency(void);
// Ticks of the calling cooperative task's clock (the same clock, read now).
ZSYS23_API uint64_t ZIF_CurrentTaskTimeCoop(void);
// Wall clock: seconds since 1970-01-01 UTC.
ZSYS23_API double ZIF_CurrentTime(void);
// Wall clock as an NTP timestamp: seconds since 1900 in the high 32 bits, fraction low.
ZSYS23_API uint64_t ZIF_CurrentTimeNTP(void);

// --- Environment: stores in *text the value of an environment variable, or null
// when it is not set. The text stays valid until the variable changes.
ZSYS23_API void ZIF_GetEnvironment(const char* name, const char** text);

// --- Allocator hook: hands the library the process allocator. The library's own
// records are fixed bookkeeping and fiber stacks mapped from the system, so it keeps
// using those.
ZSYS23_API void ZIF_SetAllocator(ZUtils::Allocator* allocator);

} // extern "C"
