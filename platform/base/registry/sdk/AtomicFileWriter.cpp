/*
 * Collects bytes in a hidden temporary file beside the target and renames it into place on commit.
 * The first error sticks in mError and stops later steps; a non-empty mTemporary tells the
 * destructor that a file is left to remove.
 */
#include "zregistry/AtomicFileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "AtomicFileHooks.h"

namespace ZRegistry {

AtomicFileWriter::AtomicFileWriter(std::string path, mode_t mode) : mPath(std::move(path))
{
    const std::string folder = folderOf(mPath);
    const size_t slash = mPath.rfind('/');
    const std::string base = slash == std::string::npos ? mPath : mPath.substr(slash + 1);
    // "/a/b" gives "/a/.b.XXXXXX", "/b" gives "/.b.XXXXXX". Staying in one folder keeps the rename
    // within one file system.
    mTemporary = (folder == "/" ? std::string() : folder) + "/." + base + ".XXXXXX";
    mFd = ::mkostemp(mTemporary.data(), O_CLOEXEC);
    if (mFd < 0) {
        mError = errno;
        mTemporary.clear();
        return;
    }
    // Sets the mode exactly, whatever the umask.
    if (::fchmod(mFd, mode) != 0)
        fail(errno);
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (mFd >= 0)
        ::close(mFd);
    if (!mTemporary.empty())
        ::unlink(mTemporary.c_str());
}

int AtomicFileWriter::fail(int error)
{
    if (!mError)
        mError = error;
    return mError;
}

int AtomicFileWriter::write(std::string_view data)
{
    if (mError || mFd < 0)
        return fail(EBADF);
    while (!data.empty()) {
        const ssize_t written = ::write(mFd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        // A write may take fewer bytes than asked: after 4 of 10, the loop goes on with the other
        // 6.
        data.remove_prefix(size_t(written));
    }
    return 0;
}

int AtomicFileWriter::restart()
{
    if (mError || mFd < 0)
        return fail(EBADF);
    // Truncating does not move the offset; without the seek the next write would leave a gap of
    // zeros.
    if (::ftruncate(mFd, 0) != 0 || ::lseek(mFd, 0, SEEK_SET) != 0)
        return fail(errno);
    return 0;
}

int AtomicFileWriter::commit()
{
    if (mFd < 0)
        return fail(EBADF);
    if (!mError && ::fsync(mFd) != 0)
        fail(errno);
    if (::close(mFd) != 0)
        fail(errno);
    mFd = -1;
    if (mError)
        return mError;
    runBeforeReplaceHook(mPath.c_str());
    if (::rename(mTemporary.c_str(), mPath.c_str()) != 0)
        return fail(errno);
    // The temporary name is gone now, so the destructor must not unlink it.
    mTemporary.clear();
    // The new name is durable only once the folder entry is on disk.
    if (const int error = syncFolder(folderOf(mPath)))
        return fail(error);
    return 0;
}

} // namespace ZRegistry
