// The processes the launcher waits for: the program it started and every process
// that descends from it, found while waiting. At most 100 are followed; later ones are
// not waited for. Orphans of the family that the launcher adopts as their subreaper
// count as family. Each step waits at most a second on one process, then looks for new
// children of the followed ones.
#pragma once

#include <sys/types.h>

#include <vector>

namespace HV {

class ProcessFamily {
public:
    static constexpr size_t kMaxProcesses = 100;

    // Follows the process (ignored when the list is full or holds it already).
    void add(pid_t pid, pid_t parent);
    // Adds every process whose parent is followed.
    void findChildren();
    // Returns once every followed process has ended.
    void wait();
    size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        pid_t pid;
        pid_t parent;
        bool done;
    };
    bool follows(pid_t pid) const;

    std::vector<Entry> mEntries;
    size_t mFirstRunning = 0;
};

// Whether the process ended within `seconds` (a child of the caller is reaped).
bool waitForProcessEnd(pid_t pid, double seconds);

} // namespace HV
