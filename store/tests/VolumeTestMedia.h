// A file medium for the volume tests, over a plain file descriptor (no reader thread,
// so it works in a forked child). It can be told to kill its own process at the n-th
// write, which is how the crash tests interrupt a commit at every point; runInChild
// runs such a child.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "zio/Media.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace VolumeTest {

class FileMedium final : public ZUtils::Implement<ZIO::MediaObject> {
public:
    explicit FileMedium(std::string path) : mPath(std::move(path)) { mFd = ::open(mPath.c_str(), O_RDWR | O_CLOEXEC); }
    ~FileMedium() override
    {
        if (mFd >= 0)
            ::close(mFd);
    }

    static ZUtils::Ptr<ZIO::MediaObject> make(const std::string& path) { return ZUtils::make<FileMedium>(path); }

    // The process kills itself at its `writes`-th write (0: never). Writes past the
    // volume header are cut in half first, as a crash in the middle of one would.
    static void killAtWrite(uint64_t writes)
    {
        writeBudget() = writes;
        writesDone() = 0;
    }
    static uint64_t& writesDone()
    {
        static uint64_t count = 0;
        return count;
    }
    // The offset and size of every write made, in order (cleared by the test that reads it).
    static std::vector<std::pair<uint64_t, uint32_t>>& writesMade()
    {
        static std::vector<std::pair<uint64_t, uint32_t>> writes;
        return writes;
    }

    uint64_t size() override
    {
        struct stat info;
        return mFd >= 0 && fstat(mFd, &info) == 0 ? uint64_t(info.st_size) : 0;
    }
    const char* mimeType() override { return "application/x-zfile-v2"; }
    const char* encoding() override { return ""; }
    const char* uri() override { return mPath.c_str(); }
    const char* path() override { return mPath.c_str(); }
    uint64_t lastModified() override { return ~0ull; }
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override
    {
        if (mFd < 0)
            return ZUtils::kFileNotFound;
        uint64_t end = length == 0 ? size() : offset + length;
        *stream = new (ZUtils::CAllocator::theAllocator()) Reader(mFd, offset, end);
        return ZUtils::kSuccess;
    }
    ZUtils::Result openWrite(uint64_t offset, ZIO::WriteStream** stream) override
    {
        if (mFd < 0)
            return ZUtils::kFileNotFound;
        *stream = new (ZUtils::CAllocator::theAllocator()) Writer(mFd, offset);
        return ZUtils::kSuccess;
    }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool failIfExists) override
    {
        if (mFd >= 0)
            ::close(mFd);
        mFd = ::open(mPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC), 0600);
        return mFd >= 0 ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    bool exists() override { return mFd >= 0; }
    ZUtils::Result remove() override { return ZUtils::kNotImplemented; }
    ZUtils::Result flush() override { return fdatasync(mFd) == 0 ? ZUtils::kSuccess : ZUtils::kFailure; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kNotImplemented; }

private:
    static uint64_t& writeBudget()
    {
        static uint64_t budget = 0;
        return budget;
    }

    class Reader final : public ZUtils::Implement<ZIO::ReadStream> {
    public:
        Reader(int fd, uint64_t position, uint64_t end) : mFd(fd), mPosition(position), mEnd(end) {}
        ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool) override
        {
            *count = 0;
            uint64_t n = mEnd > mPosition ? std::min<uint64_t>(size, mEnd - mPosition) : 0;
            ssize_t got = n ? pread(mFd, buffer, n, off_t(mPosition)) : 0;
            if (got < 0)
                return ZUtils::kFailure;
            mPosition += uint64_t(got);
            *count = uint32_t(got);
            return ZUtils::kSuccess;
        }
        ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
        ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kNotImplemented; }

    private:
        int mFd;
        uint64_t mPosition;
        uint64_t mEnd;
    };

    class Writer final : public ZUtils::Implement<ZIO::WriteStream> {
    public:
        Writer(int fd, uint64_t position) : mFd(fd), mPosition(position) {}
        ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool) override
        {
            *written = 0;
            if (++writesDone() >= writeBudget() && writeBudget()) {
                if (mPosition >= 1024 && size > 1)
                    (void)!pwrite(mFd, data, size / 2, off_t(mPosition));
                kill(getpid(), SIGKILL);
            }
            ssize_t n = pwrite(mFd, data, size, off_t(mPosition));
            if (n <= 0)
                return ZUtils::kFailure;
            writesMade().emplace_back(mPosition, uint32_t(n));
            mPosition += uint64_t(n);
            *written = uint32_t(n);
            return ZUtils::kSuccess;
        }
        ZUtils::Result setWriteListener(ZIO::WriteListener*) override { return ZUtils::kNotImplemented; }

    private:
        int mFd;
        uint64_t mPosition;
    };

    std::string mPath;
    int mFd = -1;
};

// The paths handed out by freshPath, removed when the test program ends normally, so that
// runs leave no volumes behind (forked children end with _exit and remove nothing).
struct PathsToRemove {
    std::set<std::string> paths;
    ~PathsToRemove()
    {
        for (const std::string& path : paths)
            ::unlink(path.c_str());
    }
};

// A fresh path in the test's temporary folder (the file is removed if it exists, and again
// when the program ends).
inline std::string freshPath(const std::string& name)
{
    static PathsToRemove created;
    std::string path = ::testing::TempDir() + "/volume_" + std::to_string(getpid()) + "_" + name + ".z2";
    ::unlink(path.c_str());
    created.paths.insert(path);
    return path;
}

inline std::vector<uint8_t> readFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    uint8_t buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    ::close(fd);
    return bytes;
}

// What a child of runInChild did: the commits it told of and its wait status.
struct ChildRun {
    int committed = 0;
    int status = 0;
};

// How a child of runInChild tells its parent that a commit is complete.
class CommitReport {
public:
    explicit CommitReport(int fd) : mFd(fd) {}
    void done(int commit) const
    {
        char number = char(commit);
        (void)!::write(mFd, &number, 1);
    }

private:
    int mFd;
};

// Forks a child that kills itself at its `killAt`-th write (0: never), runs
// `child(report)` and exits with what it returns; the parent waits for it.
template <class Child>
ChildRun runInChild(uint64_t killAt, Child&& child)
{
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    pid_t pid = fork();
    if (pid == 0) {
        ::close(report[0]);
        FileMedium::killAtWrite(killAt);
        _exit(child(CommitReport(report[1])));
    }
    ::close(report[1]);
    ChildRun run;
    char done;
    while (::read(report[0], &done, 1) == 1)
        run.committed = done + 1;
    ::close(report[0]);
    waitpid(pid, &run.status, 0);
    return run;
}

inline void patchFile(const std::string& path, uint64_t offset, const void* data, size_t size)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, data, size, off_t(offset)), ssize_t(size));
    ::close(fd);
}

} // namespace VolumeTest
