#include "Fiber.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// GCC names the sanitizers by macros, clang by features.
#if defined(__SANITIZE_ADDRESS__)
#define ZSYS23_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZSYS23_ASAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define ZSYS23_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZSYS23_TSAN 1
#endif
#endif
#if defined(ZSYS23_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(ZSYS23_TSAN)
#include <sanitizer/tsan_interface.h>
#endif

namespace zsys23 {

namespace {

#if defined(ZSYS23_ASAN)
constexpr size_t kStackSize = 4u << 20; // sanitizer frames are larger
#else
constexpr size_t kStackSize = 1u << 20;
#endif

// Stacks start at one of this many cache-line offsets below the top of their mapping.
constexpr size_t kCacheLine = 64;
constexpr size_t kStackColours = 64;

// The fiber that ran before the current one, so that a resumed fiber can learn the
// stack bounds of the thread's own stack, which only the sanitizer knows.
Fiber* thePreviousFiber = nullptr;
// The fiber being switched to, so that a new fiber finds its own record.
Fiber* theStartingFiber = nullptr;

[[noreturn]] void fiberMain()
{
    theStartingFiber->entry();
    std::abort(); // an entry never returns: a finished fiber switches away for good
}

// What a suspended fiber's stack pointer points at, lowest address first: the
// floating-point control words and the registers that a call preserves, as
// zsys23_switch_stacks pushes them, then the address it returns to.
struct SwitchFrame {
    uint32_t mxcsr;
    uint16_t x87Control;
    uint16_t unused;
    uint64_t r15, r14, r13, r12, rbx, rbp;
    void (*resume)();
};
static_assert(sizeof(SwitchFrame) == 64);

} // namespace

// Saves the calling fiber's preserved registers and floating-point control words on
// its stack and its stack pointer in *save, then takes up the fiber whose stack
// pointer is resume. It returns (with ret, so the processor's return prediction stays
// in step) when a later switch resumes the caller. Nothing else is switched: the
// fibers of one thread share its signal mask. The x87 control word is loaded only
// when the resumed fiber's differs from the one in force: loading it is microcoded and
// costly, and fibers seldom change it (testing MXCSR the same way cost more than its
// load).
#if !defined(__x86_64__)
#error "The fiber switch is written for x86-64."
#endif
extern "C" void zsys23_switch_stacks(void** save, void* resume);
asm(R"(
    .text
    .p2align 4
    .globl zsys23_switch_stacks
    .hidden zsys23_switch_stacks
    .type zsys23_switch_stacks, @function
zsys23_switch_stacks:
    leaq -0x38(%rsp), %rsp
    stmxcsr (%rsp)
    fnstcw 4(%rsp)
    movq %r15, 0x08(%rsp)
    movq %r14, 0x10(%rsp)
    movq %r13, 0x18(%rsp)
    movq %r12, 0x20(%rsp)
    movq %rbx, 0x28(%rsp)
    movq %rbp, 0x30(%rsp)
    movzwl 4(%rsp), %ecx
    movq %rsp, (%rdi)
    movq %rsi, %rsp
    ldmxcsr (%rsp)
    movq 0x08(%rsp), %r15
    movq 0x10(%rsp), %r14
    movq 0x18(%rsp), %r13
    movq 0x20(%rsp), %r12
    movq 0x28(%rsp), %rbx
    movq 0x30(%rsp), %rbp
    cmpw 4(%rsp), %cx
    jne 1f
2:
    leaq 0x38(%rsp), %rsp
    ret
1:
    fldcw 4(%rsp)
    jmp 2b
    .size zsys23_switch_stacks, .-zsys23_switch_stacks
)");

namespace {

void finishSwitch([[maybe_unused]] Fiber& self)
{
#if defined(ZSYS23_ASAN)
    const void* previousBottom = nullptr;
    size_t previousSize = 0;
    __sanitizer_finish_switch_fiber(self.asanFakeStack, &previousBottom, &previousSize);
    if (thePreviousFiber && !thePreviousFiber->stackBottom) {
        thePreviousFiber->stackBottom = previousBottom;
        thePreviousFiber->stackSize = previousSize;
    }
#endif
}

} // namespace

void adoptThreadFiber([[maybe_unused]] Fiber& fiber)
{
#if defined(ZSYS23_TSAN)
    fiber.tsanFiber = __tsan_get_current_fiber();
#endif
}

bool createFiber(Fiber& fiber, void (*entry)())
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t size = kStackSize + page;
    void* mapping =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED)
        return false;
    mprotect(mapping, page, PROT_NONE); // guard page below the stack
    // Each stack starts a different number of cache lines below the top of its mapping:
    // the mappings all begin on a page, and stacks that all started at one page offset
    // would keep their switch frames in one set of the level-one cache, so that with
    // many fibers every switch missed it.
    thread_local uint32_t sStacksMade = 0;
    const size_t colour = size_t(sStacksMade++ % kStackColours) * kCacheLine;
    fiber.mapping = mapping;
    fiber.mappingSize = size;
    fiber.stackBottom = static_cast<char*>(mapping) + page;
    fiber.stackSize = kStackSize - colour;
    fiber.entry = entry;
    // The first switch to the fiber "returns" into fiberMain with the stack aligned as
    // at a call; above that return address lies a null one where unwinding stops.
    char* top = static_cast<char*>(mapping) + size - colour;
    void* const noReturnAddress = nullptr;
    std::memcpy(top - sizeof noReturnAddress, &noReturnAddress, sizeof noReturnAddress);
    SwitchFrame frame{};
    asm volatile("stmxcsr %0" : "=m"(frame.mxcsr));
    asm volatile("fnstcw %0" : "=m"(frame.x87Control));
    frame.resume = &fiberMain;
    fiber.context = top - sizeof noReturnAddress - sizeof frame;
    std::memcpy(fiber.context, &frame, sizeof frame);
#if defined(ZSYS23_TSAN)
    fiber.tsanFiber = __tsan_create_fiber(0);
#endif
    return true;
}

void destroyFiber(Fiber& fiber)
{
#if defined(ZSYS23_TSAN)
    if (fiber.tsanFiber && fiber.mapping)
        __tsan_destroy_fiber(fiber.tsanFiber);
    fiber.tsanFiber = nullptr;
#endif
#if defined(ZSYS23_ASAN)
    // A finished fiber left for good from inside the frames of its last switch, which never
    // returned to lift their guard zones: a stack mapped at the same place later must not
    // inherit them.
    if (fiber.mapping)
        __asan_unpoison_memory_region(fiber.mapping, fiber.mappingSize);
#endif
    if (fiber.mapping)
        munmap(fiber.mapping, fiber.mappingSize);
    fiber.mapping = nullptr;
}

void switchFiber(Fiber& from, Fiber& to, [[maybe_unused]] bool exiting)
{
    thePreviousFiber = &from;
#if defined(ZSYS23_ASAN)
    __sanitizer_start_switch_fiber(exiting ? nullptr : &from.asanFakeStack, to.stackBottom, to.stackSize);
#endif
#if defined(ZSYS23_TSAN)
    __tsan_switch_to_fiber(to.tsanFiber, 0);
#endif
    theStartingFiber = &to;
    zsys23_switch_stacks(&from.context, to.context);
    finishSwitch(from);
}

void fiberStarted(Fiber& self)
{
    finishSwitch(self);
}

} // namespace zsys23
