#include "ClipLoaderImpl.h"

#include <filesystem>

#include "ClipCopy.h"
#include "ClipNameFormat.h"
#include "ClipWriterImpl.h"
#include "FileUpdateManagerImpl.h"
#include "LRUCacheImpl.h"
#include "PlanetLog.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "znet/Net.h"
#include "zutils/LogSite.h"

namespace HV {

bool ClipLoaderImpl::isServerFailure(ZIO::MediaObject* remote)
{
    ZUtils::Ptr<ZNet::HTTPResource> answer;
    if (ZUtils::failed(remote->queryInterface(ZNet::HTTPResource::kIID, answer.putVoid())) || !answer)
        return true;
    const uint32_t status = answer->status();
    return status == 0 || status >= 500;
}

ClipLoaderImpl::ClipLoaderImpl(ZUtils::Ptr<ZStore::Clip>* holder, const char* nameFormat, Planet* planet,
                               const ChunkKey& key, ServerManager* servers)
    : mHolder(holder), mPlanet(planet), mNameFormat(nameFormat ? nameFormat : ""), mKey(key), mServers(servers)
{
    ClipNameFormat::fill(mNameFormat.c_str(), mKey, mClipName);
}

ZUtils::Result ClipLoaderImpl::openRemote(ServerManager* servers, ZUtils::Ptr<ZIO::MediaObject>* out)
{
    std::string url = servers->getChunkServer().utf8();
    url += mClipName;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> remote;
    ZUtils::Result result = uris ? uris->resolve(url.c_str(), remote.put()) : ZUtils::kFailure;
    if (ZUtils::succeeded(result) && remote && remote->exists()) {
        *out = std::move(remote);
        return ZUtils::kSuccess;
    }
    if (!remote || isServerFailure(remote.get()))
        servers->reportChunkServerProblem();
    return ZUtils::failed(result) ? result : ZUtils::kFileNotFound;
}

ZUtils::Result ClipLoaderImpl::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle)
{
    if (mClipName.empty()) {
        Z_LOG_ERROR(kPlanetCategory, "Clip name format '%s' gives no clip name", mNameFormat.c_str());
        return ZUtils::kInvalidData;
    }
    LRUCacheImpl* cache = LRUCacheImpl::instance();
    std::string local;
    ZUtils::Result result = cache->localPath(mClipName.c_str(), false, &local);
    if (ZUtils::failed(result))
        return result;
    std::error_code error;
    bool cached = std::filesystem::is_regular_file(local, error);
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (cached) {
        result = cache->resolve(mClipName.c_str(), &source);
        if (ZUtils::failed(result))
            return result;
        cached = source && source->exists();
    }
    ZStore::CClip clip;
    if (!clip)
        return ZUtils::kFailure;
    ZUtils::Ptr<ServerManager> servers = mServers;
    if (!cached) {
        if (!servers)
            servers = ZUtils::Ptr<ServerManager>(kServerManagerClass);
        if (!servers)
            return ZUtils::kFailure;
        result = openRemote(servers.get(), &source);
        if (ZUtils::failed(result))
            return result;
    }
    result = copyClip(source.get(), clip.get(), kMaxClipBytes);
    if (ZUtils::failed(result)) {
        // A body cut short or too long is the server's fault, a bad cached copy not.
        if (!cached)
            servers->reportChunkServerProblem();
        return result;
    }
    ZIO::CURIManager uris;
    const char* mimeType = nullptr;
    const char* encoding = nullptr;
    if (!uris || ZUtils::failed(uris->getMimeType(mClipName.c_str(), &mimeType, &encoding)) || !mimeType) {
        Z_LOG_ERROR(kPlanetCategory, "Chunk clip '%s' has unrecognized content-type", mClipName.c_str());
        return ZUtils::kFailure;
    }
    clip->setMimeType(mimeType);
    ZUtils::Ptr<FileUpdateManager> updates(kFileUpdateManagerClass);
    if (cached) {
        cache->touch(mClipName);
        if (updates && mPlanet)
            updates->checkForUpdate(mPlanet.get(), source.get(), mNameFormat.c_str(), &mKey);
    } else {
        auto writer = ZUtils::make<ClipWriterImpl>(clip.get(), mClipName);
        if (queue)
            queue->submit(writer.get(), mCancelled ? nullptr : handle, nullptr, nullptr);
        else
            writer->process(nullptr, nullptr);
        if (updates && mPlanet)
            updates->markUpToDate(mPlanet.get(), mNameFormat.c_str(), &mKey);
    }
    if (mCancelled)
        return ZUtils::kSuccess;
    if (*mHolder) {
        Z_LOG_ERROR(kPlanetCategory, "probably got a canceled workitem");
        return ZUtils::kFailure;
    }
    *mHolder = clip;
    return ZUtils::kSuccess;
}

} // namespace HV
