// Named locks and the process-wide reentrant mutexes.
//
// - ZtBLock and ZtReadWriteBLock (and their lockers) do nothing: code written
//   against them compiles and runs unserialised.
// - ZtHeavyBLock serialises operating-system threads over a system critical section.
// - ZtLightBLock serialises cooperative tasks of one thread over a cooperative event;
//   it is reentrant per cooperative task and must not be shared between threads.
// - ReentrantMutex serialises operating-system threads and lets the owning thread
//   nest locks; globalLock() and singletonCreate() are its two process-wide instances
//   (every singleton component is created under singletonCreate()).
// - Mutex is a plain lock over one critical section.
// - CriticalSectionGuard holds a system critical section (a handle of the engine
//   system library) for its scope: enter and leave sections through it, never by hand.
//
// The locks that own a system object cannot be copied: a copy would destroy the
// shared object a second time.
#pragma once

#include <stdint.h>

#include <atomic>

#include "zsys23.h"

namespace ZUtils {

class CriticalSectionGuard {
public:
    explicit CriticalSectionGuard(int32_t section) : mSection(section) { ZIF_EnterCriticalSection(mSection); }
    ~CriticalSectionGuard() { ZIF_ExitCriticalSection(mSection); }
    CriticalSectionGuard(const CriticalSectionGuard&) = delete;
    CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

private:
    int32_t mSection;
};

class ZtBLock {
public:
    explicit ZtBLock(const char* name);
    void lock() {}
    void unlock() {}
};

class ZtBLocker {
public:
    explicit ZtBLocker(const ZtBLock& lock);
    void unlock() {}
};

class ZtReadWriteBLock {
public:
    explicit ZtReadWriteBLock(const char* name);
    void readLock() {}
    void readUnlock() {}
    void writeLock() {}
    void writeUnlock() {}
};

class ZtReadWriteBLocker {
public:
    explicit ZtReadWriteBLocker(const ZtReadWriteBLock& lock);
    void readLock() {}
    void readUnlock() {}
    void writeLock() {}
    void writeUnlock() {}
    void kill() {}
};

class ZtHeavyBLock {
public:
    explicit ZtHeavyBLock(const char* name);
    ~ZtHeavyBLock();
    ZtHeavyBLock(const ZtHeavyBLock&) = delete;
    ZtHeavyBLock& operator=(const ZtHeavyBLock&) = delete;

    void lock();
    void unlock();

private:
    int32_t section_;
};

class ZtLightBLock {
public:
    explicit ZtLightBLock(const char* name);
    ~ZtLightBLock();
    ZtLightBLock(const ZtLightBLock&) = delete;
    ZtLightBLock& operator=(const ZtLightBLock&) = delete;

    // The caller's text, not copied.
    const char* name() const { return name_; }
    void lock();
    void unlock();

    // The holding cooperative task (-1 when free) and its nesting depth.
    int owner() const { return owner_; }
    int count() const { return count_; }

private:
    const char* name_;
    int count_;
    int owner_;
    int32_t event_;
};

// Holds a light lock for its scope, or until unlock().
class ZtLightBLocker {
public:
    explicit ZtLightBLocker(ZtLightBLock& lock);
    ~ZtLightBLocker();
    ZtLightBLocker(const ZtLightBLocker&) = delete;
    ZtLightBLocker& operator=(const ZtLightBLocker&) = delete;

    void unlock();

private:
    ZtLightBLock* lock_;
    bool released_;
};

class ReentrantMutex {
public:
    ReentrantMutex();
    ~ReentrantMutex();
    ReentrantMutex(const ReentrantMutex&) = delete;
    ReentrantMutex& operator=(const ReentrantMutex&) = delete;

    // Owner tests use the operating-system thread's task id, so nested locks by the
    // owner only count; other threads wait on the critical section.
    void lock();
    void unlock();

    // The owning thread's task id (-1 when free) and its nesting depth.
    int owner() const { return owner_.load(std::memory_order_relaxed); }
    int count() const { return count_.load(std::memory_order_relaxed); }

private:
    int32_t section_;
    std::atomic<int> owner_;
    std::atomic<int> count_;
};

class ReentrantMutexLocker {
public:
    explicit ReentrantMutexLocker(ReentrantMutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~ReentrantMutexLocker() { mutex_.unlock(); }
    ReentrantMutexLocker(const ReentrantMutexLocker&) = delete;
    ReentrantMutexLocker& operator=(const ReentrantMutexLocker&) = delete;

private:
    ReentrantMutex& mutex_;
};

// The process-wide global lock, created on first call.
ReentrantMutex& globalLock();
// The process-wide lock under which singletons are created; not the global lock.
ReentrantMutex& singletonCreate();

class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();

private:
    int32_t section_;
};

class MutexLocker {
public:
    explicit MutexLocker(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~MutexLocker() { mutex_.unlock(); }
    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;

private:
    Mutex& mutex_;
};

} // namespace ZUtils
