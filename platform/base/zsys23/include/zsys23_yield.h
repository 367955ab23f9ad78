// The test that lets a loop which yields often skip ZIF_YieldCoop while a yield would
// return at once: no other task is ready, no timer is pending and no other thread has
// woken a task.
#pragma once

#include "zsys23.h"

extern "C" {

// Kept by the scheduler: `ready` is non-zero while a task is ready or a timer is pending
// (written by the cooperative thread alone), `woken` while another thread has woken a
// task that the cooperative thread has not taken yet (read and written atomically).
struct ZIF_YieldWork {
    int ready;
    int woken;
};
ZSYS23_API extern struct ZIF_YieldWork ZIF_yieldWork;

} // extern "C"

// Whether ZIF_YieldCoop could let another task run: one inline test, no call.
inline bool ZIF_YieldWouldRun()
{
    return ZIF_yieldWork.ready != 0 || __atomic_load_n(&ZIF_yieldWork.woken, __ATOMIC_ACQUIRE) != 0;
}
