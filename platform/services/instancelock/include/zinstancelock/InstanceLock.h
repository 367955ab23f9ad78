// A named lock that one process of the user holds at a time: the stand-in of a named
// mutex. The lock is an advisory lock (flock) on the file "<name>.lock" in
// $XDG_RUNTIME_DIR, or in $XDG_CACHE_HOME (else ~/.cache) when that is unset or names
// no folder; the file is opened without following a symbolic link. The system drops
// the lock when the holding process ends, however it ends.
//
//     ZInstanceLock::InstanceLock lock("HalvoranUniqueMutex");
//     if (lock.heldElsewhere()) ...                // another copy runs
//     else if (!lock.acquired()) ...               // no lock file: lock.openError()
//     ZInstanceLock::isHeld("HalvoranUniqueMutex")  // asked by another program
#pragma once

#include <string>

namespace ZInstanceLock {

class InstanceLock {
public:
    // Takes the lock when nobody holds it; never waits.
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool acquired() const { return mDescriptor >= 0; }
    // Whether another process holds the lock (the lock file opened, the lock refused).
    bool heldElsewhere() const { return mDescriptor < 0 && mOpenError == 0; }
    // The errno value of opening the lock file, or 0.
    int openError() const { return mOpenError; }
    // The descriptor of the lock file (-1 when not acquired).
    int descriptor() const { return mDescriptor; }

private:
    int mDescriptor = -1;
    int mOpenError = 0;
};

// Whether a process holds the lock of that name. A lock file that cannot be opened
// counts as held (as a mutex that access is denied to).
bool isHeld(const std::string& name);

// The path of the lock file of that name ("" when no folder can be found).
std::string lockPath(const std::string& name);

} // namespace ZInstanceLock
