#include "zutils/Locks.h"

#include "zsys23.h"

namespace ZUtils {

namespace {
constexpr int kNoOwner = -1;
}

ZtBLock::ZtBLock(const char*) {}
ZtBLocker::ZtBLocker(const ZtBLock&) {}
ZtReadWriteBLock::ZtReadWriteBLock(const char*) {}
ZtReadWriteBLocker::ZtReadWriteBLocker(const ZtReadWriteBLock&) {}

// --- ZtHeavyBLock

ZtHeavyBLock::ZtHeavyBLock(const char*) : section_(ZIF_CreateCriticalSection()) {}

ZtHeavyBLock::~ZtHeavyBLock()
{
    ZIF_DestroyCriticalSection(section_);
}

void ZtHeavyBLock::lock()
{
    ZIF_EnterCriticalSection(section_);
}

void ZtHeavyBLock::unlock()
{
    ZIF_ExitCriticalSection(section_);
}

// --- ZtLightBLock: the event is set while the lock is free. Owner and count are
// plain fields: cooperative tasks switch only at waits and yields.

ZtLightBLock::ZtLightBLock(const char* name)
    : name_(name), count_(0), owner_(kNoOwner), event_(ZIF_CreateEventCoop(0, 1))
{}

ZtLightBLock::~ZtLightBLock()
{
    ZIF_DestroyEventCoop(event_);
}

void ZtLightBLock::lock()
{
    int task = ZIF_CurrentTaskIdCoop();
    if (task == owner_) {
        ++count_;
        return;
    }
    ZIF_WaitEventCoop(event_);
    owner_ = task;
    count_ = 1;
}

void ZtLightBLock::unlock()
{
    if (--count_ == 0) {
        owner_ = kNoOwner;
        ZIF_SetEventCoop(event_);
    }
}

ZtLightBLocker::ZtLightBLocker(ZtLightBLock& lock) : lock_(&lock), released_(false)
{
    lock_->lock();
}

ZtLightBLocker::~ZtLightBLocker()
{
    if (!released_)
        lock_->unlock();
}

void ZtLightBLocker::unlock()
{
    released_ = true;
    lock_->unlock();
}

// --- ReentrantMutex: only the owning thread ever stores its own id in owner_, so a
// thread that reads its own id there holds the critical section already.

ReentrantMutex::ReentrantMutex() : section_(ZIF_CreateCriticalSection()), owner_(kNoOwner), count_(0) {}

ReentrantMutex::~ReentrantMutex()
{
    ZIF_DestroyCriticalSection(section_);
}

void ReentrantMutex::lock()
{
    int task = ZIF_CurrentTaskId();
    if (owner_.load(std::memory_order_relaxed) == task) {
        count_.fetch_add(1);
        return;
    }
    ZIF_EnterCriticalSection(section_);
    owner_.store(task, std::memory_order_relaxed);
    count_.store(1);
}

void ReentrantMutex::unlock()
{
    if (count_.fetch_sub(1) == 1) {
        owner_.store(kNoOwner, std::memory_order_relaxed);
        ZIF_ExitCriticalSection(section_);
    }
}

// Function-local statics: created exactly once even when threads race to the first
// call, and destroyed (with their critical section) when the foundation unloads.
ReentrantMutex& globalLock()
{
    static ReentrantMutex mutex;
    return mutex;
}

ReentrantMutex& singletonCreate()
{
    static ReentrantMutex mutex;
    return mutex;
}

// --- Mutex

Mutex::Mutex() : section_(ZIF_CreateCriticalSection()) {}

Mutex::~Mutex()
{
    ZIF_DestroyCriticalSection(section_);
}

void Mutex::lock()
{
    ZIF_EnterCriticalSection(section_);
}

void Mutex::unlock()
{
    ZIF_ExitCriticalSection(section_);
}

} // namespace ZUtils
