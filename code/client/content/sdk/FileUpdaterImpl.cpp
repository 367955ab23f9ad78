#include "FileUpdaterImpl.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "ContentCheck.h"
#include "ContentLog.h"
#include "ContentNames.h"
#include "misc/AppServices.h"
#include "misc/DataNotice.h"
#include "zaccount/InfospaceSecurity.h"
#include "zio/Streams.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "znet/Net.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr int32_t kOffline = 4;
constexpr uint64_t kUnknownSize = ~uint64_t(0);

bool accountIsOffline()
{
    ZUtils::Ptr<InfospaceSecurity> security;
    if (ZUtils::failed(security.create(CInfospaceSecurity::kCLSID)))
        return false;
    ZUtils::Ptr<InfospaceAccount> account;
    if (ZUtils::failed(security->getAccount(account.put())) || !account)
        return false;
    int32_t state = 0;
    return ZUtils::succeeded(account->getConnectionState(&state)) && state == kOffline;
}

// Makes the folders above `path` from `base` (a folder ending at a "/") down. Every
// level below the base must be a real folder: a symbolic link planted inside the data
// folder would lead the write somewhere else.
bool makeParentFolders(const std::string& base, const std::string& path)
{
    for (size_t slash = path.find('/', base.size() - 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        struct stat info;
        if (slash >= base.size() && (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
            Z_LOG_ERROR(kContentCategory, "Refusing to write through %s: it is not a folder", folder.c_str());
            return false;
        }
    }
    return true;
}

// Why the server gave no file: its status, or no answer at all.
std::string serverFailure(ZIO::MediaObject* server)
{
    ZUtils::Ptr<ZNet::HTTPResource> answer;
    const uint32_t status =
        ZUtils::succeeded(server->queryInterface(ZNet::HTTPResource::kIID, answer.putVoid())) && answer
            ? answer->status()
            : 404;
    if (status == 0)
        return "gave no answer (the connection failed or timed out)";
    if (status == 404 || status == 410)
        return "answered " + std::to_string(status) + " (it does not have the file)";
    return "answered " + std::to_string(status);
}

// The server's failure, told to the person: the file is asked for again later.
ZUtils::Result serverFailed(const std::string& serverAddress, const std::string& why)
{
    postDataUnavailable(DataKind::Content, ZIO::redactedURI(serverAddress.c_str()).utf8(), why, true);
    return kContentServerFailed;
}

// A file larger than the content limit, told to the person as every other content
// failure is: it is not asked for again, as the server would give the same.
ZUtils::Result refuseTooLarge(const std::string& serverAddress)
{
    const std::string where = ZIO::redactedURI(serverAddress.c_str()).utf8();
    const std::string limit = std::to_string(kMaxContentBytes >> 20) + " MB";
    Z_LOG_ERROR(kContentCategory, "%s is larger than the content limit of %s", where.c_str(), limit.c_str());
    postDataUnavailable(DataKind::Content, where, "the server's file is larger than the limit of " + limit, false);
    return kContentCopy;
}

void tellArrived()
{
    postDataArrived(DataKind::Content);
}

bool hasLocalCopy(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool writeAll(int fd, const uint8_t* data, uint32_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<uint32_t>(written);
    }
    return true;
}

} // namespace

ZUtils::Result FileUpdaterImpl::addFile(const char* name)
{
    std::string text(name ? name : "");
    if (std::find(mFiles.begin(), mFiles.end(), text) == mFiles.end())
        mFiles.push_back(std::move(text));
    return ZUtils::kSuccess;
}

ZUtils::Result FileUpdaterImpl::cancel(ZUtils::WorkQueue*)
{
    mCancelled = true;
    Z_LOG_INFO(kContentCategory, "File updater canceled");
    return ZUtils::kSuccess;
}

ZUtils::Result FileUpdaterImpl::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    if (mCancelled)
        return ZUtils::kWorkNotFinished;
    const ZUtils::Result result = run();
    return mCancelled ? ZUtils::kWorkNotFinished : result;
}

ZUtils::Result FileUpdaterImpl::run()
{
    const bool offline = accountIsOffline();
    // A file that fails does not hold back the files after it; a server failure among
    // the failures is the one given, so that the whole list is asked for again.
    ZUtils::Result failure = ZUtils::kSuccess;
    for (size_t index = 0; index < mFiles.size(); ++index) {
        const ZUtils::Result result = updateFile(mFiles[index], offline);
        if (result == ZUtils::kWorkNotFinished)
            return result;
        if (result != ZUtils::kSuccess && (failure == ZUtils::kSuccess || result == kContentServerFailed))
            failure = result;
    }
    if (failure != ZUtils::kSuccess)
        return failure;
    // Success means every file of the list is there now.
    ZIO::CURIManager uris;
    for (const std::string& name : mFiles) {
        ZUtils::Ptr<ZIO::MediaObject> local;
        const std::string localURI = std::string(kContentFolder) + name;
        if (!uris || ZUtils::failed(uris->resolve(localURI.c_str(), local.put())) || !local || !local->exists()) {
            Z_LOG_ERROR(kContentCategory, "%s is missing after the update", localURI.c_str());
            return kContentCopy;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result FileUpdaterImpl::updateFile(const std::string& name, bool offline)
{
    Z_LOG_INFO(kContentCategory, "Getting file %s", name.c_str());
    ZIO::CURIManager uris;
    const std::string localURI = std::string(kContentFolder) + name;
    ZUtils::Ptr<ZIO::MediaObject> local;
    if (!isSafeContentName(name.c_str()) || !uris || ZUtils::failed(uris->resolve(localURI.c_str(), local.put())) ||
        !local || !local->path() || !*local->path()) {
        Z_LOG_ERROR(kContentCategory, "Failed to look up %s", ZIO::redactedURI(localURI.c_str()).utf8());
        return kContentLocalLookUp;
    }
    if (mCancelled)
        return ZUtils::kWorkNotFinished;
    const bool localExists = local->exists();
    if (offline && localExists) {
        Z_LOG_INFO(kContentCategory, "Offline, and %s exists, so not attempting to update.", localURI.c_str());
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<ServerManager> servers(kServerManagerClass);
    const std::string serverAddress = std::string(servers ? servers->getContentServer().utf8() : "") + name;
    ZUtils::Ptr<ZIO::MediaObject> server;
    if (ZUtils::failed(uris->resolve(serverAddress.c_str(), server.put())) || !server) {
        Z_LOG_ERROR(kContentCategory, "Failed to look up %s", ZIO::redactedURI(serverAddress.c_str()).utf8());
        return kContentServerLookUp;
    }
    if (!server->exists()) {
        const std::string why = serverFailure(server.get());
        Z_LOG_ERROR(kContentCategory, "%s %s", ZIO::redactedURI(serverAddress.c_str()).utf8(), why.c_str());
        // Every file a description names is the server's to give: one it does not
        // have is told and asked for again like any other failure.
        return serverFailed(serverAddress, "the server " + why);
    }
    if (server->size() != kUnknownSize && server->size() > kMaxContentBytes)
        return refuseTooLarge(serverAddress);
    if (mCancelled)
        return ZUtils::kWorkNotFinished;

    const uint64_t modified = server->lastModified();
    if (localExists) {
        if (modified <= local->lastModified() && server->size() == local->size()) {
            Z_LOG_INFO(kContentCategory, "%s is already up to date", name.c_str());
            tellArrived();
            return ZUtils::kSuccess;
        }
        Z_LOG_INFO(kContentCategory, "Newer version of %s found on content server", name.c_str());
    }
    const std::string localPath = local->path();
    local = nullptr;
    return download(name, server.get(), serverAddress, localPath, modified);
}

ZUtils::Result FileUpdaterImpl::download(const std::string& name, ZIO::MediaObject* server,
                                         const std::string& serverAddress, const std::string& localPath,
                                         uint64_t modified)
{
    // The local folder itself: the part of the path before the name.
    const std::string base = localPath.substr(0, localPath.size() - name.size());
    // The download goes to a new file of its own beside the local one, named with a
    // "%", which no content name holds: no other content file is ever overwritten or
    // removed by it.
    std::string partPath = localPath + "%part-XXXXXX";
    const int fd = makeParentFolders(base, localPath) ? mkostemp(partPath.data(), O_CLOEXEC) : -1;
    if (fd < 0) {
        Z_LOG_ERROR(kContentCategory, "Failed to create/truncate %s", (std::string(kContentFolder) + name).c_str());
        return kContentCreateLocal;
    }
    auto discard = [&](ZUtils::Result result) {
        close(fd);
        unlink(partPath.c_str());
        return result;
    };

    ZUtils::Ptr<ZIO::ReadStream> in;
    if (ZUtils::failed(server->openRead(0, 0, in.put())) || !in) {
        Z_LOG_ERROR(kContentCategory, "Failed to read %s", ZIO::redactedURI(serverAddress.c_str()).utf8());
        return discard(kContentReadServer);
    }
    const uint64_t expected = server->size();
    uint64_t copied = 0;
    // A description is read back before it may replace the local copy.
    const bool readBack = contentNeedsReadBack(name);
    std::string bytes;
    while (true) {
        if (mCancelled)
            return discard(ZUtils::kWorkNotFinished);
        uint32_t count = 0;
        const ZUtils::Result read = in->read(mBlock, kBlockSize, &count, true);
        if (ZUtils::failed(read)) {
            Z_LOG_ERROR(kContentCategory, "Reading %s failed (cut off or timed out)",
                        ZIO::redactedURI(serverAddress.c_str()).utf8());
            return discard(serverFailed(serverAddress, "the answer was cut off or timed out"));
        }
        if (count == 0)
            break;
        copied += count;
        if (copied > kMaxContentBytes)
            return discard(refuseTooLarge(serverAddress));
        if (!writeAll(fd, mBlock, count))
            return discard(kContentCopy);
        if (readBack)
            bytes.append(reinterpret_cast<const char*>(mBlock), count);
    }
    // A body shorter or longer than the server announced is never installed.
    if (expected != kUnknownSize && copied != expected) {
        Z_LOG_ERROR(kContentCategory, "%s ended after %llu of %llu bytes",
                    ZIO::redactedURI(serverAddress.c_str()).utf8(), static_cast<unsigned long long>(copied),
                    static_cast<unsigned long long>(expected));
        return discard(serverFailed(serverAddress, "the answer was shorter than announced"));
    }
    if (const ZUtils::Result check = readBack ? checkContent(name, bytes) : ZUtils::kSuccess; ZUtils::failed(check)) {
        // Refused: a local copy goes on serving; without one the server is asked again.
        const bool kept = hasLocalCopy(localPath);
        Z_LOG_ERROR(kContentCategory, "%s is not a readable description; %s",
                    ZIO::redactedURI(serverAddress.c_str()).utf8(),
                    kept ? "the local copy is kept" : "it is asked for again");
        postDataUnavailable(DataKind::Content, ZIO::redactedURI(serverAddress.c_str()).utf8(),
                            "the server gave a broken description", !kept);
        return discard(kept ? ZUtils::kSuccess : kContentServerFailed);
    }
    if (fsync(fd) != 0)
        return discard(kContentCopy);
    Z_LOG_INFO(kContentCategory, "Successfully downloaded %s", name.c_str());
    tellArrived();
    if (mCancelled)
        return discard(ZUtils::kWorkNotFinished);

    // The server's time, its low 32 bits as signed seconds.
    const timespec stamp{static_cast<time_t>(static_cast<int32_t>(static_cast<uint32_t>(modified))), 0};
    const timespec times[2] = {stamp, stamp};
    if (futimens(fd, times) != 0) {
        Z_LOG_ERROR(kContentCategory, "Could not set time stamps for %s", localPath.c_str());
        return discard(kContentSetTimes);
    }
    close(fd);
    if (rename(partPath.c_str(), localPath.c_str()) != 0) {
        unlink(partPath.c_str());
        Z_LOG_ERROR(kContentCategory, "Could not open %s for writing", localPath.c_str());
        return kContentOpenForTimes;
    }
    return ZUtils::kSuccess;
}

} // namespace HV
