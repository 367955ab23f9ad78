#include "ProcessFamily.h"

#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace HV {

namespace {

// The parent and state of a process from /proc; false when it is gone.
bool processStatus(pid_t pid, pid_t& parent, char& state)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* file = fopen(path.c_str(), "r");
    if (!file)
        return false;
    char line[1024] = {};
    const bool read = fgets(line, sizeof(line), file) != nullptr;
    fclose(file);
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const char* end = read ? strrchr(line, ')') : nullptr;
    int parentId = 0;
    if (!end || sscanf(end + 1, " %c %d", &state, &parentId) != 2)
        return false;
    parent = pid_t(parentId);
    return true;
}

bool ended(pid_t pid)
{
    int status = 0;
    const pid_t reaped = waitpid(pid, &status, WNOHANG);
    if (reaped == pid)
        return true;
    pid_t parent = 0;
    char state = 0;
    // Not a child of ours: gone, or a zombie its own parent has not reaped yet.
    return !processStatus(pid, parent, state) || state == 'Z' || state == 'X';
}

} // namespace

bool waitForProcessEnd(pid_t pid, double seconds)
{
    const struct timespec pause = {0, 10 * 1000 * 1000};
    for (double waited = 0.0;; waited += 0.01) {
        if (ended(pid))
            return true;
        if (waited >= seconds)
            return false;
        nanosleep(&pause, nullptr);
    }
}

bool ProcessFamily::follows(pid_t pid) const
{
    return std::any_of(mEntries.begin(), mEntries.end(), [pid](const Entry& entry) { return entry.pid == pid; });
}

void ProcessFamily::add(pid_t pid, pid_t parent)
{
    if (mEntries.size() >= kMaxProcesses || follows(pid))
        return;
    mEntries.push_back({pid, parent, false});
    printf("Add child PID %d (parent %d)\n", int(pid), int(parent));
    fflush(stdout);
}

void ProcessFamily::findChildren()
{
    DIR* processes = opendir("/proc");
    if (!processes)
        return;
    while (const struct dirent* item = readdir(processes)) {
        char* end = nullptr;
        const long pid = strtol(item->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        pid_t parent = 0;
        char state = 0;
        // Orphans of the family come to the launcher when it is their subreaper.
        if (processStatus(pid_t(pid), parent, state) && state != 'Z' && (follows(parent) || parent == getpid()))
            add(pid_t(pid), parent);
    }
    closedir(processes);
}

void ProcessFamily::wait()
{
    printf("Waiting\n");
    fflush(stdout);
    while (mFirstRunning < mEntries.size()) {
        printf("Wait for %d\n", int(mFirstRunning));
        fflush(stdout);
        Entry& entry = mEntries[mFirstRunning];
        if (waitForProcessEnd(entry.pid, 1.0)) {
            entry.done = true;
            ++mFirstRunning;
        }
        findChildren();
    }
}

} // namespace HV
