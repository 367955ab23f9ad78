#include "zutils/Allocator.h"

#include <new>

#include "zsys23.h"
#include "zutils/Config.h"
#include "zutils/MallocAllocator.h"
#include "zutils/PageAllocator.h"
#include "zutilsdata23.h"

#include "InstrumentedAllocatorImpl.h"

namespace ZUtils {

namespace {

// The task that first asked for the process allocator or whether it is the main task.
int mainTaskId()
{
    static const int id = ZIF_CurrentTaskId();
    return id;
}

// The everyday allocator: the page allocator over the host allocator, or malloc in
// builds with Z_MALLOC_ALLOCATOR (the sanitizer builds, so that LeakSanitizer sees
// every block).
Allocator* makeEverydayAllocator([[maybe_unused]] HostAllocator* host)
{
#if Z_MALLOC_ALLOCATOR
    alignas(MallocAllocator) static unsigned char heapStorage[sizeof(MallocAllocator)];
    return ::new (heapStorage) MallocAllocator();
#else
    alignas(BSDAllocator) static unsigned char pageStorage[sizeof(BSDAllocator)];
    BSDAllocator* pages = ::new (pageStorage) BSDAllocator();
    pages->setSubAllocator(host);
    return pages;
#endif
}

// Builds the process allocator: the everyday allocator, or the instrumented
// allocator when the configuration asks for it. They live in static storage and are
// never destroyed, so that blocks freed by static destructors that run late at exit,
// or by other copies of the foundation that found the allocator through the
// shared-data library, still reach a live allocator.
Allocator* chooseProcessAllocator()
{
    alignas(HostAllocator) static unsigned char hostStorage[sizeof(HostAllocator)];
    HostAllocator* host = ::new (hostStorage) HostAllocator();
    Allocator* everyday = makeEverydayAllocator(host);

    // From here on, nested calls (made while the configuration is read) get the
    // everyday allocator.
    setInternalAllocatorData(everyday);
    setAllocatorData(everyday);

    Allocator* chosen = everyday;
    int instrument = 0;
    if (succeeded(readConfigInt(CDefaultConfig::theConfig(), "ZSDK.Allocator", "Instrument", &instrument)) &&
        instrument != 0) {
        // The diagnostic allocator, over the host allocator (not over the page
        // allocator); it serialises its callers with its own lock.
        alignas(InstrumentedAllocatorImpl) static unsigned char instrumentedStorage[sizeof(InstrumentedAllocatorImpl)];
        InstrumentedAllocatorImpl* instrumented = ::new (instrumentedStorage) InstrumentedAllocatorImpl();
        instrumented->setSubAllocator(host);
        int inUseOnExit = 0;
        if (succeeded(readConfigInt(CDefaultConfig::theConfig(), "ZSDK.Allocator", "InUseOnExit", &inUseOnExit)) &&
            inUseOnExit != 0)
            instrumented->reportInUseAtExit();
        setAllocatorData(instrumented);
        chosen = instrumented;
    }
    ZIF_SetAllocator(chosen);
    return chosen;
}

} // namespace

Allocator* CAllocator::theAllocator()
{
    if (Allocator* stored = allocatorData())
        return stored;
    mainTaskId();
    static Allocator* const chosen = chooseProcessAllocator();
    return chosen;
}

bool inMainThread()
{
    return ZIF_CurrentTaskId() == mainTaskId();
}

} // namespace ZUtils
