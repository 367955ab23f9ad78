/*
 * Sends log text to the target a URI resolves to, opening the configured one when text arrives
 * before a target is open. Messages are formatted into one line by logMessage and pass through
 * write, which hands them to the stream that open left in place. A target whose path has the file
 * scheme gets a descriptor-based stream of its own and CR LF line ends; other targets use the
 * media object's write stream and get the text unchanged. Media object and stream must both be set
 * for the logger to count as open.
 */
#include "URILoggerImpl.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "IOLog.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zutils/Allocator.h"
#include "zutils/Config.h"
#include "zutils/Log.h"
#include "zutils/String.h"

namespace ZIO {

namespace {

constexpr uint32_t kSettingSize = 1025;

// Appends to a log file through its own descriptor.
class LogFileStream : public ZUtils::Implement<WriteStream> {
public:
    explicit LogFileStream(int fd) : mFd(fd) {}
    ~LogFileStream() override { ::close(mFd); }

    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool) override
    {
        *written = 0;
        const char* bytes = static_cast<const char*>(data);
        // The kernel may take only part of the data: if 60 of 100 bytes go out, the next round
        // writes the remaining 40 from offset 60. On failure *written still tells how much went
        // out.
        while (*written < size) {
            ssize_t n = ::write(mFd, bytes + *written, size - *written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return ZUtils::kFailure;
            *written += static_cast<uint32_t>(n);
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result setWriteListener(WriteListener*) override { return ZUtils::kNotImplemented; }

private:
    int mFd;
};

} // namespace

ZUtils::Result URILoggerImpl::open(const char* uri, bool append)
{
    // The old target goes first, so a failed open leaves the logger closed rather than on the
    // earlier stream.
    mStream = nullptr;
    mMedia = nullptr;
    CURIManager manager;
    if (manager)
        manager->resolve(uri, mMedia.put());
    if (!mMedia)
        return ZUtils::kFailure;
    URI local(mMedia->path());
    mLineEnds = strcmp(local.getScheme(), "file") == 0;
    if (mLineEnds)
        return openLogFile(mMedia->path(), append);
    if (!append)
        mMedia->create(false);
    // Starting at the present size appends; std: objects report size 0, the one offset their
    // openWrite takes.
    return mMedia->openWrite(mMedia->size(), mStream.put());
}

ZUtils::Result URILoggerImpl::openLogFile(const char* path, bool append)
{
    int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return ZUtils::raiseErrorf(ZUtils::kFailure, ioCategory(), "Cannot open the log file %s: %s", path,
                                   strerror(errno));
    // Checks the opened descriptor, not the path, so the file tested is the one written to.
    // Emptying waits for this check, which is why O_TRUNC is not among the flags.
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return ZUtils::raiseErrorf(ZUtils::kFailure, ioCategory(), "The log file %s is not a plain file", path);
    }
    if (!append && ftruncate(fd, 0) != 0) {
        ::close(fd);
        return ZUtils::raiseErrorf(ZUtils::kFailure, ioCategory(), "Cannot empty the log file %s: %s", path,
                                   strerror(errno));
    }
    LogFileStream* stream = new (ZUtils::CAllocator::theAllocator()) LogFileStream(fd);
    if (!stream) {
        ::close(fd);
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    }
    mStream.attach(stream);
    return ZUtils::kSuccess;
}

void URILoggerImpl::openConfigured()
{
    // Set before anything can fail, so the configuration is tried once; after that, writes fail
    // until a call to open succeeds.
    mConfigured = true;
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> section;
    if (!config || ZUtils::failed(config->openEntry("ZSDK.Log", false, section.put())))
        return;
    char filename[kSettingSize];
    char mode[kSettingSize];
    uint32_t filenameSize = sizeof filename;
    uint32_t modeSize = sizeof mode;
    if (ZUtils::failed(section->getString("Filename", filename, &filenameSize)) ||
        ZUtils::failed(section->getString("FileOpenMode", mode, &modeSize)))
        return;
    // Any mode but exactly "append" empties a log file.
    open(filename, strcmp(mode, "append") == 0);
}

ZUtils::Result URILoggerImpl::write(const char* text)
{
    if (!isOpen()) {
        if (mConfigured)
            return ZUtils::kFailure;
        openConfigured();
        if (!isOpen())
            return ZUtils::kFailure;
    }
    ZUtils::String line(text);
    if (mLineEnds)
        line.substitute("\n", "\r\n");
    if (line.empty())
        return ZUtils::kSuccess;
    uint32_t written = 0;
    return mStream->write(line.utf8(), line.spaceUsed(), &written, true);
}

ZUtils::Result URILoggerImpl::logMessage(ZUtils::Log* log, uint32_t level, uint32_t category, const char* text)
{
    ZUtils::String levelName;
    log->getLevelName(level, levelName);
    const char* categoryName = log->getCategoryName(category);
    ZUtils::String line;
    line.printf("%s: %s: %s\n", levelName.utf8(), categoryName ? categoryName : "unknown", text);
    ZUtils::Result result = write(line.utf8());
    if (level == ZUtils::kLogError && mMedia)
        mMedia->flush();
    return result;
}

} // namespace ZIO
