#include "NativeStack.h"

#include <pthread.h>

#include <algorithm>

namespace ZScripting {

namespace {

// The bounds of the calling operating-system thread's own stack (empty when unknown).
struct ThreadStack {
    uintptr_t low = 0;
    uintptr_t high = 0;
};

ThreadStack findThreadStack()
{
    ThreadStack stack;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return stack;
    void* address = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attributes, &address, &size) == 0) {
        stack.low = reinterpret_cast<uintptr_t>(address);
        stack.high = stack.low + size;
    }
    pthread_attr_destroy(&attributes);
    return stack;
}

// An unlimited stack counts as this much.
constexpr size_t kLargestStack = size_t(64) << 20;

} // namespace

size_t currentStackSize()
{
    // Asked once per thread: the main thread's answer comes from reading the process's
    // memory map.
    // (In the loader's static thread-local block, as the plug-in's other such storage.)
    thread_local const ThreadStack stack __attribute__((tls_model("initial-exec"))) = findThreadStack();
    const uintptr_t here = stackPosition();
    if (here > stack.low && here <= stack.high)
        return std::min<size_t>(stack.high - stack.low, kLargestStack);
    return kTaskStack;
}

} // namespace ZScripting
