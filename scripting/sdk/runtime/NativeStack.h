// The native stack that recursions over script input may take on one task. Script
// calls nest native calls, and the compiler and the code generator recurse once per
// level of a syntax tree, so how deep they may go is bounded by bytes of stack, not by
// a count of levels: a level's frames differ from build to build (the address
// sanitizer's are several times larger), and a cooperative task's stack is far smaller
// than the main thread's.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace ZScripting {

#if defined(__SANITIZE_ADDRESS__)
#define ZSCRIPTING_LARGE_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZSCRIPTING_LARGE_FRAMES 1
#endif
#endif

// The stack of a cooperative task other than the thread's own (the system library
// gives each the same size).
#if defined(ZSCRIPTING_LARGE_FRAMES)
constexpr size_t kTaskStack = size_t(4) << 20;
#else
constexpr size_t kTaskStack = size_t(1) << 20;
#endif

// The size of the stack the caller runs on: its operating-system thread's own stack
// (the main task's, or a foreign thread's), else a cooperative task's.
size_t currentStackSize();

// The address of the calling function's frame (never a sanitizer's fake stack frame).
inline uintptr_t stackPosition()
{
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// Measures a recursion over input against a share of the stack it runs on: begin()
// where the work starts, exhausted() at each level below. Nested script calls may take
// 3/8 of a stack, and a compile (or the code generation after it) as much again, even
// from the deepest call; the rest is left to the native work done at the deepest level.
class StackGuard {
public:
    static constexpr size_t kEighths = 3;

    void begin()
    {
        mBase = stackPosition();
        mBudget = currentStackSize() / 8 * kEighths;
    }
    bool exhausted() const
    {
        const uintptr_t here = stackPosition();
        return mBase > here && mBase - here > mBudget;
    }

private:
    uintptr_t mBase = 0;
    size_t mBudget = 0;
};

} // namespace ZScripting
