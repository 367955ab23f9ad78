#include "ClipWriterImpl.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "CacheWriteFailures.h"
#include "LRUCacheImpl.h"
#include "PlanetLog.h"
#include "zio/Streams.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr uint32_t kCopyBlock = 16384;

// Writes every byte to the handle; false on a failure.
bool writeAll(int handle, const char* data, size_t size)
{
    while (size) {
        ssize_t written = ::write(handle, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A name beside `target` that no other writer of this process or another one uses.
std::string partName(const std::string& target)
{
    static std::atomic<uint64_t> sCount{0};
    return target + ".part" + std::to_string(getpid()) + "-" + std::to_string(++sCount);
}

// An unnamed file in the folder, made first when missing (-1 where the file system
// has no unnamed files): it gets its name only once every byte is in it, so the folder
// sees one new entry per clip and no temporary name to add, rename and drop.
int openUnnamed(const std::string& folder)
{
    int handle = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (handle < 0 && errno == ENOENT) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        handle = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    }
    return handle;
}

// Cleared once a process may not link a file by its handle alone.
std::atomic<bool> sLinksByHandle{true};

// Gives the open unnamed file the path; false (errno set) when the path exists or the
// link fails. The file is linked by its handle where the process may (it needs the
// right to search every folder), else through its /proc/self/fd entry, whose lookup
// costs more than the rest of the link.
bool nameUnnamed(int handle, const std::string& path)
{
    const bool byHandle = sLinksByHandle.load(std::memory_order_relaxed);
    if (byHandle) {
        if (::linkat(handle, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
            return true;
        // Refused (ENOENT) or not allowed: the /proc entry tells which.
        if (errno != ENOENT && errno != EPERM)
            return false;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    if (byHandle)
        sLinksByHandle.store(false, std::memory_order_relaxed);
    return true;
}

// Cleared once an unnamed file could not be named for another reason than a file
// already there.
std::atomic<bool> sUnnamedFiles{true};

} // namespace

ClipWriterImpl::ClipWriterImpl(ZStore::Clip* clip, std::string name, bool temporary, std::string target)
    : mClip(clip), mName(std::move(name)), mTemporary(temporary), mTarget(std::move(target))
{}

ZUtils::Result ClipWriterImpl::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    if (!mClip) {
        Z_LOG_ERROR(kPlanetCategory, "Failed to get a read stream from clip '%s'", "");
        return ZUtils::kFailure;
    }
    LRUCacheImpl* cache = LRUCacheImpl::instance();
    std::string target = mTarget;
    ZUtils::Result result = target.empty() ? cache->localPath(mName.c_str(), mTemporary, &target) : ZUtils::kSuccess;
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kPlanetCategory, "Failed to get a media object '%s' to write out a clip", mName.c_str());
        return ZUtils::kFailure;
    }
    uint64_t total = 0;
    mError = 0;
    result = sUnnamedFiles.load(std::memory_order_relaxed) ? writeUnnamed(target, total) : ZUtils::kNotImplemented;
    if (result == ZUtils::kNotImplemented)
        result = writeNamed(target, total);
    if (ZUtils::failed(result)) {
        // A folder that refuses the write (read-only, full) is told once for every clip
        // it refuses; the clip is written again once the cache can be written.
        if (mError != 0)
            CacheWriteFailures::instance().failed(target.substr(0, target.rfind('/')), mError,
                                                  mTemporary ? nullptr : this, mClip->size());
        else
            Z_LOG_ERROR(kPlanetCategory, "Failed to write clip '%s' to the cache", mName.c_str());
        return result;
    }
    if (!mTemporary) {
        cache->added(mName, total);
        CacheWriteFailures::instance().succeeded();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ClipWriterImpl::writeBytes(int handle, uint64_t& total) const
{
    total = 0;
    // A clip without bytes has nothing to read and is written as an empty file.
    if (mClip->size() == 0)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Result result = mClip->openRead(0, 0, in.put());
    if (ZUtils::failed(result) || !in) {
        Z_LOG_ERROR(kPlanetCategory, "Failed to get a read stream from clip '%s'", mClip->path());
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    }
    char buffer[kCopyBlock];
    for (;;) {
        uint32_t count = 0;
        result = in->read(buffer, kCopyBlock, &count, true);
        if (ZUtils::failed(result) || count == 0)
            return result;
        if (!writeAll(handle, buffer, count)) {
            mError = errno;
            return ZUtils::kFailure;
        }
        total += count;
    }
}

void ClipWriterImpl::noteReplacing() const
{
    Z_LOG_WARNING(kPlanetCategory, "Clip with name '%s' already exists. Overwriting it.", mName.c_str());
}

bool ClipWriterImpl::holdsSameBytes(const std::string& path) const
{
    std::error_code error;
    const uint64_t size = mClip->size();
    if (std::filesystem::file_size(path, error) != size || error)
        return false;
    std::ifstream file(path, std::ios::binary);
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (!file || (size != 0 && (ZUtils::failed(mClip->openRead(0, 0, in.put())) || !in)))
        return false;
    char mine[kCopyBlock], theirs[kCopyBlock];
    for (uint64_t compared = 0; compared < size;) {
        uint32_t count = 0;
        if (ZUtils::failed(in->read(mine, kCopyBlock, &count, true)) || count == 0)
            return false;
        if (!file.read(theirs, count) || std::memcmp(mine, theirs, count) != 0)
            return false;
        compared += count;
    }
    return true;
}

ZUtils::Result ClipWriterImpl::writeUnnamed(const std::string& target, uint64_t& total) const
{
    // The target is a path of the cache, a folder and a name.
    const int handle = openUnnamed(target.substr(0, target.rfind('/')));
    if (handle < 0)
        return ZUtils::kNotImplemented;
    ZUtils::Result result = writeBytes(handle, total);
    // The name the file was given, when it is not the target's: a file already there
    // is replaced through a part file renamed over it.
    std::string part;
    bool named = false;
    if (ZUtils::succeeded(result)) {
        named = nameUnnamed(handle, target);
        const int refused = named ? 0 : errno;
        if (refused == EEXIST && holdsSameBytes(target)) {
            // Another copy of the program cached the same clip meanwhile.
            Z_LOG_DEBUG(kPlanetCategory, "Clip '%s' is cached already with the same bytes", mName.c_str());
            ::close(handle);
            return ZUtils::kSuccess;
        }
        if (refused == EEXIST) {
            noteReplacing();
            part = partName(target);
            named = nameUnnamed(handle, part);
            if (!named) {
                mError = errno;
                part.clear();
                result = ZUtils::kFailure;
            }
        } else if (refused == ENOSPC || refused == EDQUOT || refused == EROFS) {
            // The folder refuses the name for now.
            mError = refused;
            result = ZUtils::kFailure;
        } else if (!named) {
            // No link to be had here (no /proc, say): every clip goes through part
            // files from now on.
            ::close(handle);
            sUnnamedFiles.store(false, std::memory_order_relaxed);
            return ZUtils::kNotImplemented;
        }
    }
    if (::close(handle) != 0 && ZUtils::succeeded(result)) {
        mError = errno;
        result = ZUtils::kFailure;
    }
    if (ZUtils::succeeded(result) && !part.empty() && ::rename(part.c_str(), target.c_str()) != 0) {
        mError = errno;
        result = ZUtils::kFailure;
    }
    if (ZUtils::failed(result) && named)
        ::unlink(part.empty() ? target.c_str() : part.c_str());
    return result;
}

ZUtils::Result ClipWriterImpl::writeNamed(const std::string& target, uint64_t& total) const
{
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        if (holdsSameBytes(target)) {
            Z_LOG_DEBUG(kPlanetCategory, "Clip '%s' is cached already with the same bytes", mName.c_str());
            total = mClip->size();
            return ZUtils::kSuccess;
        }
        noteReplacing();
    }
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    const std::string part = partName(target);
    const int handle = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (handle < 0) {
        // Told by the caller, with the folder and the cause.
        mError = errno;
        return ZUtils::kFailure;
    }
    ZUtils::Result result = writeBytes(handle, total);
    if (::close(handle) != 0 && ZUtils::succeeded(result)) {
        mError = errno;
        result = ZUtils::kFailure;
    }
    if (ZUtils::succeeded(result) && ::rename(part.c_str(), target.c_str()) != 0) {
        mError = errno;
        result = ZUtils::kFailure;
    }
    if (ZUtils::failed(result))
        ::unlink(part.c_str());
    return result;
}

} // namespace HV
