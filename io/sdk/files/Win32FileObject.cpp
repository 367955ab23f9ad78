/*
 * Gives access to one path on disk through a shared descriptor, used by reads, writes and the size
 * and time queries. The descriptor is set in open alone, which drops the old one, resolves the
 * path again and records whether writing is possible. Construction tries a read-only open,
 * openWrite upgrades it on demand, and create and remove close it first. Having no handle is a
 * normal state, which the methods that need one check for. The cache knows the blocks by this
 * object, so they are removed when it is destroyed or its contents are replaced.
 */
#include "Win32FileObject.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "EnumStringImpl.h"
#include "FileHandle.h"
#include "FilePaths.h"
#include "FileReadQueue.h"
#include "IOLog.h"
#include "Win32FileStream.h"
#include "zio/URIManager.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"
#include "zutils/Vector.h"

namespace ZIO {

namespace {

constexpr ZUtils::Result kWriteFailed = ZUtils::resultCode(0x80040003);
constexpr ZUtils::Result kEmptyFile = ZUtils::resultCode(0x80040A04);

} // namespace

Win32FileObject::Win32FileObject(const char* path) : mUri(path)
{
    mUri.substitute("\\", "/");
    mPath = mUri;
    CURIManager manager;
    if (manager) {
        const char* mimeType = nullptr;
        const char* encoding = nullptr;
        manager->getMimeType(mPath.utf8(), &mimeType, &encoding);
        mMimeType = mimeType;
        mEncoding = encoding;
    }
    // A file that does not exist leaves the object without a handle; create can still make it
    // later.
    open(false, Disposition::OpenExisting);
}

Win32FileObject::~Win32FileObject()
{
    // Reads under way hold the handle, and their blocks keep themselves.
    close();
    if (mCache)
        mCache->removeObject(this);
}

void Win32FileObject::close()
{
    if (mHandle)
        mHandle->release();
    mHandle = nullptr;
    mWritable = false;
}

int Win32FileObject::descriptor()
{
    return mHandle ? mHandle->fd() : -1;
}

uint32_t Win32FileObject::readAtOnce(uint64_t offset, void* destination, uint32_t size)
{
    return mHandle ? FileReadQueue::instance().readAtOnce(mHandle, offset, destination, size) : 0;
}

ZUtils::Result Win32FileObject::open(bool write, Disposition disposition)
{
    close();
    // Resolved at every open, since files or folders made in the meantime can change which entry
    // matches.
    mPath = findExistingPath(mUri);

    struct stat info;
    if (stat(mPath.utf8(), &info) == 0) {
        // A read-only ::open of a folder would succeed, so folders are turned away here.
        if (S_ISDIR(info.st_mode))
            return ZUtils::kFileNotFound;
        // Refused when no class of user has write permission, even for a process that could
        // override the mode bits.
        if (write && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) {
            Z_LOG_ERROR("io", "Failed to open %s for writing: File is read only", mPath.utf8());
            return kWriteFailed;
        }
    }

    int flags = (write ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    // O_EXCL makes creation fail when the file exists, while O_TRUNC empties it; OpenExisting adds
    // neither, so a missing file is an error.
    if (disposition == Disposition::CreateNew)
        flags |= O_CREAT | O_EXCL;
    else if (disposition == Disposition::CreateAlways)
        flags |= O_CREAT | O_TRUNC;
    int fd;
    do {
        fd = ::open(mPath.utf8(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        mHandle = FileHandle::adopt(fd);
        if (!mHandle)
            return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
        mWritable = write;
        return ZUtils::kSuccess;
    }
    // A missing file is reported without raising an error, as construction opens paths that need
    // not exist.
    if (errno == ENOENT || errno == ENOTDIR)
        return ZUtils::kFileNotFound;
    return ZUtils::raiseErrorf(ZUtils::kFileNotFound, ioCategory(), "Failed to open %s for %s: %s", mPath.utf8(),
                               write ? "writing" : "reading", strerror(errno));
}

uint64_t Win32FileObject::size()
{
    struct stat info;
    if (!mHandle || fstat(mHandle->fd(), &info) != 0)
        return 0;
    return static_cast<uint64_t>(info.st_size);
}

uint64_t Win32FileObject::lastModified()
{
    struct stat info;
    // All ones stands for an unknown time, as 0 is a valid one.
    if (!mHandle || fstat(mHandle->fd(), &info) != 0)
        return ~0ull;
    return static_cast<uint64_t>(info.st_mtim.tv_sec);
}

ZUtils::Result Win32FileObject::openRead(uint64_t offset, uint64_t length, ReadStream** stream)
{
    *stream = nullptr;
    if (!mHandle)
        return ZUtils::raiseError(ZUtils::kFileNotFound, "File handle not valid", ioCategory());
    // The sum saturates instead of wrapping: offset 100 with length UINT64_MAX gives UINT64_MAX,
    // which the size check below can cut.
    uint64_t end = length > UINT64_MAX - offset ? UINT64_MAX : offset + length;
    // Length 0 means up to the end of the file, so the size must be known. Otherwise it is asked
    // for only when the cache does not report the data up to end as held. With a 120-byte file,
    // offset 100 and length 50, end goes from 150 to 120.
    if (length == 0 || !mCache || !mCache->isCached(this, end)) {
        struct stat info;
        if (fstat(mHandle->fd(), &info) != 0)
            return kReadFailed;
        uint64_t fileSize = static_cast<uint64_t>(info.st_size);
        if (fileSize == 0)
            return kEmptyFile;
        if (length == 0 || end > fileSize)
            end = fileSize;
    }
    CCacheReadStream reader;
    if (!reader)
        return ZUtils::kFailure;
    // A range that starts past the end of the file is refused.
    ZUtils::Result result = reader->openRange(this, offset, end);
    if (ZUtils::failed(result))
        return result;
    *stream = reader.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result Win32FileObject::openWrite(uint64_t offset, WriteStream** stream)
{
    *stream = nullptr;
    if (!mHandle)
        return ZUtils::raiseError(ZUtils::kFileNotFound, "File handle not valid", ioCategory());
    // The upgrade replaces the handle, while reads under way go on with the old descriptor. If it
    // fails, the read handle is already closed, so the file is opened again for reading before the
    // failure is returned.
    if (!mWritable) {
        ZUtils::Result result = open(true, Disposition::OpenExisting);
        if (ZUtils::failed(result)) {
            open(false, Disposition::OpenExisting);
            return result;
        }
    }
    Win32FileStream* writer = new (ZUtils::CAllocator::theAllocator()) Win32FileStream(this, offset);
    if (!writer)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    *stream = writer;
    return ZUtils::kSuccess;
}

ZUtils::Result Win32FileObject::list(ZUtils::EnumString** entries)
{
    *entries = nullptr;
    ZUtils::String folder = findExistingPath(mUri);
    DIR* directory = opendir(folder.empty() ? "." : folder.utf8());
    if (!directory)
        return ZUtils::kFailure;
    ZUtils::Vector<ZUtils::String> names;
    while (dirent* entry = readdir(directory))
        names.add(ZUtils::String(entry->d_name));
    closedir(directory);
    // In name order, as folders list on the platforms the stored data come from.
    std::sort(names.begin(), names.end());

    EnumStringImpl* listing = EnumStringImpl::create();
    if (!listing)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    for (const ZUtils::String& name : names) {
        ZUtils::String text(folder);
        if (!text.endsWith("/"))
            text += "/";
        text += name;
        listing->addText(text.utf8());
    }
    *entries = listing;
    return ZUtils::kSuccess;
}

ZUtils::Result Win32FileObject::create(bool failIfExists)
{
    close();
    // The folders must exist before open, which creates only the file itself and resolves the path
    // anew.
    makeFolders(findExistingPath(mUri));
    // The file's former contents are gone: so are their cached blocks.
    if (mCache)
        mCache->removeObject(this);
    return open(true, failIfExists ? Disposition::CreateNew : Disposition::CreateAlways);
}

ZUtils::Result Win32FileObject::remove()
{
    close();
    if (mCache)
        mCache->removeObject(this);
    // The name found by the latest open is used, so the entry on disk is unlinked even where its
    // case differs from the URI.
    if (unlink(mPath.utf8()) != 0)
        return ZUtils::raiseError(ZUtils::kFileNotFound, nullptr, ioCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result Win32FileObject::flush()
{
    if (!mHandle || fsync(mHandle->fd()) != 0)
        return kWriteFailed;
    return ZUtils::kSuccess;
}

ZUtils::Result Win32FileObject::notifyReady(MediaObjectListener* listener)
{
    if (listener)
        listener->mediaReady(this);
    return ZUtils::kSuccess;
}

ZUtils::Result Win32FileObject::readBlock(CacheBlock* block)
{
    // Without a handle nothing reaches the queue, so the block is completed here with 0 bytes and
    // the failure.
    if (!mHandle) {
        block->complete(0, kReadFailed);
        return kReadFailed;
    }
    return FileReadQueue::instance().submit(mHandle, block);
}

} // namespace ZIO
