#include "Fiber.h"

#include <boost/context/detail/fcontext.hpp>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define ZSYS23_ASAN 1
#endif
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define ZSYS23_TSAN 1
#endif

namespace zsys23 {

namespace {

#if defined(ZSYS23_ASAN)
constexpr size_t kStackSize = 4u << 20; // sanitizer frames are larger
#else
constexpr size_t kStackSize = 1u << 20;
#endif

namespace fcontext = boost::context::detail;

// The fiber that ran before the current one, so that a resumed fiber can learn the
// stack bounds of the thread's own stack, which only the sanitizer knows.
Fiber* thePreviousFiber = nullptr;
// The fiber being switched to, so that a new fiber finds its own record.
Fiber* theStartingFiber = nullptr;

// A switch hands the fiber that switched over to the one that resumes; the resumed one
// keeps where that fiber goes on.
void keepSwitchedFrom(fcontext::transfer_t transfer)
{
    static_cast<Fiber*>(transfer.data)->context = transfer.fctx;
}

void fiberMain(fcontext::transfer_t transfer)
{
    keepSwitchedFrom(transfer);
    theStartingFiber->entry();
    std::abort(); // an entry never returns: a finished fiber switches away for good
}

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
    void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) return false;
    mprotect(mapping, page, PROT_NONE); // guard page below the stack
    fiber.mapping = mapping;
    fiber.mappingSize = size;
    fiber.stackBottom = static_cast<char*>(mapping) + page;
    fiber.stackSize = kStackSize;
    fiber.entry = entry;
    fiber.context = fcontext::make_fcontext(static_cast<char*>(mapping) + size, kStackSize, &fiberMain);
#if defined(ZSYS23_TSAN)
    fiber.tsanFiber = __tsan_create_fiber(0);
#endif
    return true;
}

void destroyFiber(Fiber& fiber)
{
#if defined(ZSYS23_TSAN)
    if (fiber.tsanFiber && fiber.mapping) __tsan_destroy_fiber(fiber.tsanFiber);
    fiber.tsanFiber = nullptr;
#endif
    if (fiber.mapping) munmap(fiber.mapping, fiber.mappingSize);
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
    keepSwitchedFrom(fcontext::jump_fcontext(to.context, &from));
    finishSwitch(from);
}

void fiberStarted(Fiber& self)
{
    finishSwitch(self);
}

} // namespace zsys23
