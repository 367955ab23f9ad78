/*
 * Maps the localdata scheme to a per-user folder that is found, and made if needed, when the
 * protocol is constructed. If no folder can be had, the constructor returns before init and the
 * base stays empty. Later folder choices are appended to that base and go through the recursion
 * guard.
 */
#include "LocalDataProtocol.h"

#include <errno.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "IOLog.h"
#include "zio/URIManager.h"

namespace ZIO {

namespace {

// Makes the folder and every missing folder above it, each private to the user.
bool makeFolders(const ZUtils::String& path)
{
    ZUtils::String part;
    for (ZUtils::StringIterator it = path.begin(); it.valid(); ++it) {
        // For "/home/u/x" this makes "/home" and "/home/u", and the call after the loop makes the
        // last folder. The empty part before the leading slash is skipped.
        if (*it == '/' && !part.empty() && mkdir(part.utf8(), 0700) != 0 && errno != EEXIST)
            return false;
        part += *it;
    }
    if (mkdir(part.utf8(), 0700) != 0 && errno != EEXIST)
        return false;
    // EEXIST is also reported when a plain file has the name, so the last word is whether the path
    // is a directory.
    struct stat status;
    return stat(path.utf8(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

ZUtils::String LocalDataProtocolImpl::userDataFolder()
{
    // $XDG_DATA_HOME counts only when it is an absolute path.
    ZUtils::String folder;
    const char* dataHome = getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        folder = dataHome;
    } else {
        const char* home = getenv("HOME");
        if (!home || home[0] != '/') {
            struct passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (!home || home[0] != '/')
            return ZUtils::String();
        folder = home;
        folder += "/.local/share";
    }
    ZUtils::String slash("/");
    // "/data//" becomes "/data", while a lone "/" is left as it is.
    while (folder.size() > 1 && folder.endsWith(slash))
        folder.truncate(folder.size() - 1);
    if (!makeFolders(folder)) {
        Z_LOG_ERROR("io", "Cannot make the user data folder %s", folder.utf8());
        return ZUtils::String();
    }
    return folder;
}

LocalDataProtocolImpl::LocalDataProtocolImpl()
{
    ZUtils::String folder = userDataFolder();
    if (folder.empty())
        return;
    mBase = folder;
    mBase += "/";
    CURIManager manager;
    if (manager)
        init(manager.get(), "localdata", folder.utf8());
}

ZUtils::Result LocalDataProtocolImpl::setFolder(const char* folder)
{
    ZUtils::String target(mBase);
    target += folder;
    if (!target.endsWith(ZUtils::String("/")) && !target.endsWith(ZUtils::String("\\")))
        target += "/";
    return setGuardedTarget(target);
}

} // namespace ZIO
