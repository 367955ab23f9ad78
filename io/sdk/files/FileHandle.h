// An open file descriptor shared by a file object and the block reads under way on
// it. The descriptor is closed when the last holder lets go, so a file object may be
// closed, reopened or destroyed while the reader thread still reads through it.
#pragma once

#include <stdint.h>

#include <atomic>

namespace ZIO {

class FileHandle {
public:
    // Takes over an open descriptor; the handle has one reference. Null (and the
    // descriptor closed) when no memory can be had.
    static FileHandle* adopt(int fd);

    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return mFd; }
    void addRef() { mReferences.fetch_add(1, std::memory_order_relaxed); }
    // Closes the descriptor and frees the handle with the last reference.
    void release();

private:
    explicit FileHandle(int fd) : mFd(fd) {}
    ~FileHandle();

    std::atomic<uint32_t> mReferences{1};
    int mFd;
};

} // namespace ZIO
