#include "ClipWriterImpl.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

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

} // namespace

ClipWriterImpl::ClipWriterImpl(ZStore::Clip* clip, std::string name, bool temporary)
    : mClip(clip), mName(std::move(name)), mTemporary(temporary)
{}

ZUtils::Result ClipWriterImpl::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Result result = mClip ? mClip->openRead(0, 0, in.put()) : ZUtils::kFailure;
    // A clip without bytes has nothing to read and is written as an empty file.
    if (mClip && mClip->size() == 0) {
        in.reset();
        result = ZUtils::kSuccess;
    } else if (ZUtils::failed(result) || !in) {
        Z_LOG_ERROR(kPlanetCategory, "Failed to get a read stream from clip '%s'", mClip ? mClip->path() : "");
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    }
    LRUCacheImpl* cache = LRUCacheImpl::instance();
    std::string target;
    result = cache->localPath(mName.c_str(), mTemporary, &target);
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kPlanetCategory, "Failed to get a media object '%s' to write out a clip", mName.c_str());
        return ZUtils::kFailure;
    }
    std::error_code error;
    if (std::filesystem::exists(target, error))
        Z_LOG_WARNING(kPlanetCategory, "Clip with name '%s' already exists. Overwriting it.", mName.c_str());

    const std::filesystem::path path(target);
    std::filesystem::create_directories(path.parent_path(), error);
    const std::string part = partName(path.string());
    int handle = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (handle < 0) {
        Z_LOG_ERROR(kPlanetCategory, "Failed to get a write stream for media object '%s'", mName.c_str());
        return ZUtils::kFailure;
    }
    char buffer[kCopyBlock];
    uint64_t total = 0;
    while (in) {
        uint32_t count = 0;
        result = in->read(buffer, kCopyBlock, &count, true);
        if (ZUtils::failed(result) || count == 0)
            break;
        if (!writeAll(handle, buffer, count)) {
            result = ZUtils::kFailure;
            break;
        }
        total += count;
    }
    if (::close(handle) != 0 && ZUtils::succeeded(result))
        result = ZUtils::kFailure;
    if (ZUtils::succeeded(result) && ::rename(part.c_str(), path.c_str()) != 0)
        result = ZUtils::kFailure;
    if (ZUtils::failed(result)) {
        ::unlink(part.c_str());
        Z_LOG_ERROR(kPlanetCategory, "Failed to write clip '%s' to the cache", mName.c_str());
        return result;
    }
    if (!mTemporary)
        cache->added(mName, total);
    return ZUtils::kSuccess;
}

} // namespace HV
