/*
 * Replaces a file in one step and makes private folders, returning 0 or an errno value.
 * writeFileAtomically leaves the work to an AtomicFileWriter, which calls back into the folder and
 * hook helpers here.
 */
#include "zregistry/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFileHooks.h"
#include "zregistry/AtomicFileWriter.h"

namespace ZRegistry {

namespace {

std::atomic<void (*)(const char*)> beforeReplaceHook{nullptr};

} // namespace

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

int syncFolder(const std::string& folder)
{
    // A folder can be opened only for reading, which is enough for fsync.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

void runBeforeReplaceHook(const char* path)
{
    if (auto hook = beforeReplaceHook.load())
        hook(path);
}

void setBeforeReplaceHook(void (*hook)(const char* path))
{
    beforeReplaceHook.store(hook);
}

int makePrivateFolders(const std::string& folder)
{
    if (folder.empty())
        return EINVAL;
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    const std::string parent = folderOf(folder);
    // Parents come first: for "/a/b/c" with only "/a" present, the call for "/a/b" makes that
    // level before "c" is made.
    if (parent != folder && parent != "." && parent != "/") {
        if (const int error = makePrivateFolders(parent))
            return error;
    }
    // EEXIST is no failure, since another process may have made the folder after the stat.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

int writeFileAtomically(const std::string& path, std::string_view data, mode_t mode)
{
    AtomicFileWriter file(path, mode);
    // On this return the writer's destructor removes the temporary file.
    if (const int error = file.write(data))
        return error;
    return file.commit();
}

} // namespace ZRegistry
