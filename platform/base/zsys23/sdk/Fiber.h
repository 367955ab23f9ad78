// Execution contexts with their own stacks, switched on one thread; the switches are
// announced to AddressSanitizer and ThreadSanitizer so they follow the stack changes.
// A switch saves and restores only the registers that a call preserves and the
// floating-point control words (as Boost.Context's fcontext does): fibers of one thread
// share its signal mask, so no system call is needed.
#pragma once

#include <cstddef>

namespace zsys23 {

struct Fiber {
    void* context = nullptr;   // where the fiber goes on when switched to; set when it switches away
    void (*entry)() = nullptr; // what a new fiber runs
    void* mapping = nullptr;   // the stack mapping with its guard page; null for the thread's own stack
    size_t mappingSize = 0;
    const void* stackBottom = nullptr; // the usable stack, for the sanitizers
    size_t stackSize = 0;
    void* asanFakeStack = nullptr;
    void* tsanFiber = nullptr;
};

// Makes the fiber of the calling thread's own stack.
void adoptThreadFiber(Fiber& fiber);
// Makes a fiber with a fresh stack that starts in entry(); false when no stack could be mapped.
bool createFiber(Fiber& fiber, void (*entry)());
// Frees the stack of a fiber that no longer runs.
void destroyFiber(Fiber& fiber);
// Saves the running fiber in from and continues to. When from is finished for good,
// exiting tells the sanitizers that its stack is gone.
void switchFiber(Fiber& from, Fiber& to, bool exiting);
// Called first thing in a new fiber's entry, to complete the switch that started it.
void fiberStarted(Fiber& self);

} // namespace zsys23
