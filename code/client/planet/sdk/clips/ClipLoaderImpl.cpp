/*
 * The constructor turns the key into a clip name, and process takes that clip through a cache
 * lookup, a decode check and, if needed, a download. fetch drives the download: openRemote starts
 * the GET, awaitAnswer waits for it, and the body is then copied, matched against the name and
 * decoded. Faults of the server end in serverFailed, whose kClipServerUnavailable tells the retry
 * loop in process that another server may be tried. The holder is written last, after the cache
 * write has been queued or run, so a failure leaves it untouched.
 */
#include "ClipLoaderImpl.h"

#include <algorithm>
#include <filesystem>

#include "ClipCopy.h"
#include "ClipNameFormat.h"
#include "ClipWriterImpl.h"
#include "FileUpdateManagerImpl.h"
#include "LRUCacheImpl.h"
#include "PlanetLog.h"
#include "misc/DataNotice.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "znet/Net.h"
#include "zsys23.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr const char* kNoAnswer = "no answer (the connection failed or timed out)";

} // namespace

bool ClipLoaderImpl::isServerFailure(ZIO::MediaObject* remote)
{
    ZUtils::Ptr<ZNet::HTTPResource> answer;
    // An object without an HTTP interface counts as a server failure, since it has no status that
    // could say "not found".
    if (ZUtils::failed(remote->queryInterface(ZNet::HTTPResource::kIID, answer.putVoid())) || !answer)
        return true;
    const uint32_t status = answer->status();
    // Status 0 stands for no answer. A 404 gives false and a 503 gives true.
    return status == 0 || status >= 500;
}

bool ClipLoaderImpl::answersForClip(ZIO::MediaObject* remote, const std::string& clipName)
{
    ZUtils::Ptr<ZNet::HTTPResource> answer;
    if (ZUtils::failed(remote->queryInterface(ZNet::HTTPResource::kIID, answer.putVoid())) || !answer)
        return true;
    const std::string location = answer->contentLocation();
    if (location.empty())
        return true;
    // Only the part after the last slash is compared, so "a/b/x.jpg" matches the clip name
    // "x.jpg"; a location without a slash is compared whole.
    const size_t slash = location.rfind('/');
    return location.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, clipName) == 0;
}

ClipLoaderImpl::ClipLoaderImpl(ZUtils::Ptr<ZStore::Clip>* holder, const char* nameFormat, Planet* planet,
                               const ChunkKey& key, ServerManager* servers)
    : mHolder(holder), mPlanet(planet), mNameFormat(nameFormat ? nameFormat : ""), mKey(key), mServers(servers)
{
    ClipNameFormat::fill(mNameFormat.c_str(), mKey, mClipName);
}

ZUtils::Result ClipLoaderImpl::serverFailed(ServerManager* servers, const std::string& url, const char* what)
{
    Z_LOG_WARNING(kPlanetCategory, "Chunk clip '%s' from %s: %s; it will be asked for again", mClipName.c_str(),
                  url.c_str(), what);
    // Without its level-0 clips there is no planet to show: the person is told, and
    // the clip loading task asks again.
    if (mKey.level == 0)
        postDataUnavailable(DataKind::Clips, url, what, true);
    // The report may change what getChunkServer returns, which is how process notices that there
    // is another server to ask.
    servers->reportChunkServerProblem();
    return kClipServerUnavailable;
}

bool ClipLoaderImpl::awaitAnswer(ZIO::URIManager* uris, ZUtils::Ptr<ZIO::MediaObject>* remote,
                                 ZUtils::Ptr<ZIO::ReadStream>* body)
{
    // Waits at most `seconds` for the object's answer (at once true for an object that
    // is no http resource).
    auto answered = [](ZIO::MediaObject* object, double seconds) {
        ZUtils::Ptr<ZNet::HTTPResource> http;
        return ZUtils::failed(object->queryInterface(ZNet::HTTPResource::kIID, http.putVoid())) || !http ||
               http->answered(seconds);
    };
    ZUtils::Ptr<ZNet::HTTPTimeouts> timeouts(ZNet::kHTTPProtocolClass);
    // Read anew at each use; the default stands in when the timeouts object could not be had.
    auto answerWait = [&] { return timeouts ? timeouts->answerWait() : ZNet::HTTPTimeouts::kDefaultAnswer; };
    const double start = ZIF_ZeroBasedTime();
    // The first exchange alone until it is late.
    if (answered(remote->get(), std::min(kSecondAskSeconds, answerWait())))
        return true;
    // With an answer wait of 10 seconds or less a second request would have no time of its own, so
    // the first just gets whatever is left of its wait.
    if (answerWait() <= kSecondAskSeconds)
        return answered(remote->get(), answerWait() - (ZIF_ZeroBasedTime() - start));
    Z_LOG_INFO(kPlanetCategory, "Chunk clip '%s' from %s: no answer yet; asked again", mClipName.c_str(), mUrl.c_str());
    ZUtils::Ptr<ZIO::MediaObject> second;
    ZUtils::Ptr<ZIO::ReadStream> secondBody;
    if (ZUtils::succeeded(uris->resolve(mUrl.c_str(), second.put())) && second)
        second->openRead(0, 0, secondBody.put());
    // The second request could not be opened, so the first is waited for alone. With an answer
    // wait of 30 seconds and 10 used, 20 remain.
    if (!secondBody)
        return answered(remote->get(), answerWait() - (ZIF_ZeroBasedTime() - start));
    // Then both, a slice each, until one answers; the second has its own answer wait
    // from when it went out.
    constexpr double kSlice = 0.05;
    for (;;) {
        if (answered(remote->get(), kSlice))
            return true;
        // The object and its stream are replaced together, because the caller checks the status on
        // one and reads the body from the other.
        if (answered(second.get(), kSlice)) {
            *remote = std::move(second);
            *body = std::move(secondBody);
            return true;
        }
        // The limit counts from the first request, hence the added seconds: with an answer wait of
        // 30 both are given up after about 40.
        if (ZIF_ZeroBasedTime() - start >= answerWait() + kSecondAskSeconds)
            return false;
    }
}

ZUtils::Result ClipLoaderImpl::openRemote(ServerManager* servers, ZUtils::Ptr<ZIO::MediaObject>* out,
                                          ZUtils::Ptr<ZIO::ReadStream>* body)
{
    mUrl = servers->getChunkServer().utf8();
    mUrl += mClipName;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> remote;
    ZUtils::Result result = uris ? uris->resolve(mUrl.c_str(), remote.put()) : ZUtils::kFailure;
    // The GET goes out at once: its answer ends the header phase, so no HEAD is sent.
    if (ZUtils::succeeded(result) && remote)
        remote->openRead(0, 0, body->put());
    // Without a body stream no GET is under way, so there is nothing to wait for and the failure
    // path below sorts out the cause.
    const bool asked = ZUtils::succeeded(result) && remote && *body;
    if (asked && !awaitAnswer(uris.get(), &remote, body)) {
        body->reset();
        return serverFailed(servers, mUrl, kNoAnswer);
    }
    if (asked && remote->exists()) {
        *out = std::move(remote);
        return ZUtils::kSuccess;
    }
    // The caller must not be left with the stream of an answer that is being rejected.
    body->reset();
    ZUtils::Ptr<ZNet::HTTPResource> answer;
    const uint32_t status =
        remote && ZUtils::succeeded(remote->queryInterface(ZNet::HTTPResource::kIID, answer.putVoid())) && answer
            ? answer->status()
            : 0;
    // Every planet has its level-0 clips: a server without one cannot serve the planet.
    if (!remote || isServerFailure(remote.get()) || mKey.level == 0) {
        ZUtils::String what;
        if (status)
            what.printf("the server answered %u", unsigned(status));
        else
            what = kNoAnswer;
        return serverFailed(servers, mUrl, what.utf8());
    }
    // Reached for a clip above level 0 that the server answered for but does not have, such as a
    // 404 at level 3. The server is not reported, and process does not try another.
    return ZUtils::failed(result) ? result : ZUtils::kFileNotFound;
}

ZUtils::Result ClipLoaderImpl::fetch(ServerManager* servers, ZStore::Clip* clip, const char* mimeType,
                                     ZUtils::Ptr<ZIO::MediaObject>* source)
{
    ZUtils::Ptr<ZIO::ReadStream> body;
    // This also sets mUrl, which the failure reports below name.
    ZUtils::Result result = openRemote(servers, source, &body);
    if (ZUtils::failed(result))
        return result;
    result = copyClip(source->get(), clip, kMaxClipBytes, body.get());
    if (ZUtils::failed(result))
        return serverFailed(servers, mUrl, "the answer was cut short, too long or timed out");
    // Decoding alone would not catch this: another clip's image can decode perfectly well.
    if (!answersForClip(source->get(), mClipName))
        return serverFailed(servers, mUrl, "the answer was another clip's");
    // What the server sent enters the cache only as an image that decodes.
    if (ZUtils::failed(checkClipDecodes(clip, mClipName, mimeType, "chunk server's copy")))
        return serverFailed(servers, mUrl, "the answer does not decode");
    return ZUtils::kSuccess;
}

ZUtils::Result ClipLoaderImpl::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle)
{
    // An empty name has to stop here, before it is made into a cache path or a URL.
    if (mClipName.empty()) {
        Z_LOG_ERROR(kPlanetCategory, "Clip name format '%s' gives no clip name", mNameFormat.c_str());
        return ZUtils::kInvalidData;
    }
    LRUCacheImpl* cache = LRUCacheImpl::instance();
    std::string local;
    // A clip seen missing or seen a plain file while its path was checked needs no
    // second look, nor does the path of its media object.
    bool absent = false;
    bool regularFile = false;
    ZUtils::Result result = cache->localPath(mClipName.c_str(), false, &local, &absent, &regularFile);
    if (ZUtils::failed(result))
        return result;
    std::error_code error;
    // The error_code overload makes a file system error count as "not cached" where the other
    // would throw.
    bool cached = !absent && (regularFile || std::filesystem::is_regular_file(local, error));
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (cached) {
        result = cache->resolve(mClipName.c_str(), &source, local);
        if (ZUtils::failed(result))
            return result;
        // A file gone since the check above is simply downloaded.
        cached = source && source->exists();
    }
    const char* mimeType = clipMimeType(mClipName);
    if (!mimeType)
        return ZUtils::kFailure;
    ZStore::CClip clip;
    if (!clip)
        return ZUtils::kFailure;
    if (cached) {
        result = copyClip(source.get(), clip.get(), kMaxClipBytes);
        if (ZUtils::succeeded(result))
            result = checkClipDecodes(clip.get(), mClipName, mimeType, "cached copy");
        if (ZUtils::failed(result)) {
            // A damaged cached copy is no fault of the server, which is asked for the clip.
            Z_LOG_WARNING(kPlanetCategory, "The cached copy of chunk clip '%s' is damaged; it is fetched again",
                          mClipName.c_str());
            source.reset();
            std::filesystem::remove(local, error);
            cached = false;
            // The old clip may hold part of the damaged copy, so the download starts with an empty
            // one.
            clip = ZStore::CClip();
            if (!clip)
                return ZUtils::kFailure;
        }
    }
    if (!cached) {
        ZUtils::Ptr<ServerManager> servers = mServers;
        if (!servers)
            servers = ZUtils::Ptr<ServerManager>(kServerManagerClass);
        if (!servers)
            return ZUtils::kFailure;
        // A failed server hands the clip to the next one at once: fail-over loses no clip.
        for (uint32_t tries = 1;; ++tries) {
            // Remembered before the fetch, because a failure may move the manager on. If server A
            // fails and A is still current afterwards, there is no other to try and the loop ends;
            // if B is current, B is asked next, up to four tries in all.
            const ZUtils::String asked = servers->getChunkServer();
            result = fetch(servers.get(), clip.get(), mimeType, &source);
            if (result != kClipServerUnavailable || mCancelled || tries >= kFailOverTries ||
                servers->getChunkServer() == asked)
                break;
            // Bytes from the failed server must not mix with those of the next one.
            clip = ZStore::CClip();
            if (!clip)
                return ZUtils::kFailure;
        }
        if (ZUtils::failed(result))
            return result;
        postDataArrived(DataKind::Clips);
    }
    // Only a planet's clips are checked for updates.
    ZUtils::Ptr<FileUpdateManager> updates;
    if (mPlanet)
        updates.create(kFileUpdateManagerClass);
    if (cached) {
        cache->touch(mClipName);
        if (updates)
            updates->checkForUpdate(mPlanet.get(), source.get(), mNameFormat.c_str(), &mKey);
    } else {
        // The clip is written to the cache even if the load was cancelled meanwhile, so the
        // download is not lost; the caller's handle is then left out. Without a queue the write
        // runs here, before process returns.
        auto writer = ZUtils::make<ClipWriterImpl>(clip.get(), mClipName, false, local);
        if (queue)
            queue->submit(writer.get(), mCancelled ? nullptr : handle, nullptr, nullptr);
        else
            writer->process(nullptr, nullptr);
        if (updates)
            updates->markUpToDate(mPlanet.get(), mNameFormat.c_str(), &mKey);
    }
    // This has to come before the holder is looked at, since after a cancel its owner may have
    // destroyed it.
    if (mCancelled)
        return ZUtils::kSuccess;
    // A holder that is already filled is not overwritten; the load fails, though the clip has gone
    // to the cache by now.
    if (*mHolder) {
        Z_LOG_ERROR(kPlanetCategory, "probably got a canceled workitem");
        return ZUtils::kFailure;
    }
    *mHolder = clip;
    return ZUtils::kSuccess;
}

} // namespace HV
