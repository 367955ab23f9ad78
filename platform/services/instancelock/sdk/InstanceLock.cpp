#include "zinstancelock/InstanceLock.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZInstanceLock {

namespace {

// An absolute folder from the environment variable, else "".
std::string absoluteFolder(const char* variable)
{
    const char* value = getenv(variable);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string homeFolder()
{
    std::string home = absoluteFolder("HOME");
    if (home.empty()) {
        struct passwd* user = getpwuid(getuid());
        if (user && user->pw_dir && user->pw_dir[0] == '/')
            home = user->pw_dir;
    }
    return home;
}

// Opens the lock file, made private to the user when new; -1 on failure.
int openLockFile(const std::string& name)
{
    const std::string path = lockPath(name);
    int descriptor = -1;
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    while ((descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) < 0 && errno == EINTR) {}
    return descriptor;
}

// Takes the lock without waiting.
bool tryLock(int descriptor)
{
    int result = 0;
    while ((result = flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    return result == 0;
}

} // namespace

std::string lockPath(const std::string& name)
{
    // A runtime folder that does not exist (a session without one, a stale variable) is
    // passed over like an unset one.
    std::string folder = absoluteFolder("XDG_RUNTIME_DIR");
    if (!folder.empty() && !isFolder(folder))
        folder.clear();
    if (folder.empty()) {
        folder = absoluteFolder("XDG_CACHE_HOME");
        if (folder.empty()) {
            const std::string home = homeFolder();
            if (home.empty())
                return std::string();
            folder = home + "/.cache";
        }
        // A new user's cache folder may not exist yet.
        mkdir(folder.c_str(), 0700);
    }
    return folder + "/" + name + ".lock";
}

InstanceLock::InstanceLock(const std::string& name)
{
    const int descriptor = openLockFile(name);
    if (descriptor < 0) {
        mOpenError = errno;
        return;
    }
    if (tryLock(descriptor))
        mDescriptor = descriptor;
    else
        close(descriptor);
}

InstanceLock::~InstanceLock()
{
    if (mDescriptor >= 0)
        close(mDescriptor);
}

bool isHeld(const std::string& name)
{
    const int descriptor = openLockFile(name);
    if (descriptor < 0)
        return true;
    const bool held = !tryLock(descriptor);
    // Closing the only descriptor of a lock just taken gives it back.
    close(descriptor);
    return held;
}

} // namespace ZInstanceLock
