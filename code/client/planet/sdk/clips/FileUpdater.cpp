/*
 * Runs an update as a small state machine: compare() checks the times, downloads the server's copy
 * into memory and checks it, then a later run() call has replace() write it over the cached file.
 * Both report a current file through markUpToDate(), which tells the update manager and ends in
 * Done. The downloaded clip is held in mClip between steps, so a repeated replacement needs no new
 * download.
 */
#include "FileUpdater.h"

#include "ClipCopy.h"
#include "ClipLoaderImpl.h"
#include "ClipNameFormat.h"
#include "ClipWriterImpl.h"
#include "FileUpdateManagerImpl.h"
#include "PlanetLog.h"
#include "misc/AppServices.h"
#include "zio/URIManager.h"
#include "zutils/LogSite.h"

namespace HV {

FileUpdater::FileUpdater(Planet* planet, ZIO::MediaObject* local, const char* nameFormat, const ChunkKey& key,
                         ServerManager* servers)
    : mPlanet(planet), mLocal(local), mNameFormat(nameFormat ? nameFormat : ""), mKey(key), mServers(servers)
{
    ClipNameFormat::fill(mNameFormat.c_str(), mKey, mClipName);
}

ZUtils::Result FileUpdater::run(TaskContext* context)
{
    // This value is also the answer of a run in state Done.
    ZUtils::Result result = ZUtils::kSuccess;
    if (context && context->isCancelled())
        result = kTaskCancelled;
    else if (mState == Compare)
        result = compare();
    else if (mState == Replace)
        result = replace();
    // The update manager keeps an ended update's handle, and the task with it, for
    // the rest of the run: the planet is not kept with them.
    if (result != kTaskNotFinished)
        mPlanet.reset();
    return result;
}

ZUtils::Result FileUpdater::markUpToDate()
{
    // Needs mPlanet still set, as the manager refuses a null planet; run() drops it after this
    // returns.
    ZUtils::Ptr<FileUpdateManager> manager(kFileUpdateManagerClass);
    if (manager)
        manager->markUpToDate(mPlanet.get(), mNameFormat.c_str(), &mKey);
    mState = Done;
    return ZUtils::kSuccess;
}

ZUtils::Result FileUpdater::compare()
{
    // Set first so that each early return below leaves the task ended; the last lines alone move
    // on to Replace.
    mState = Done;
    ZUtils::Ptr<ServerManager> servers = mServers ? mServers : ZUtils::Ptr<ServerManager>(kServerManagerClass);
    ZIO::CURIManager uris;
    if (mClipName.empty() || !mLocal || !servers || !uris)
        return ZUtils::kFailure;
    std::string url = servers->getChunkServer().utf8();
    url += mClipName;
    ZUtils::Ptr<ZIO::MediaObject> remote;
    if (ZUtils::failed(uris->resolve(url.c_str(), remote.put())) || !remote || !remote->exists())
        return ZUtils::kFailure;
    const uint64_t local = mLocal->lastModified();
    const uint64_t server = remote->lastModified();
    // UINT64_MAX stands for a time that is not known. With local 100, a server time of 100 counts
    // as current and 101 is downloaded; an unknown server time counts as current, while an unknown
    // local time with a known server time leads to a download.
    if (server == UINT64_MAX || (local != UINT64_MAX && server <= local))
        return markUpToDate();
    ZStore::CClip clip;
    if (!clip)
        return ZUtils::kFailure;
    ZUtils::Result result = copyClip(remote.get(), clip.get(), ClipLoaderImpl::kMaxClipBytes);
    if (ZUtils::succeeded(result) && !ClipLoaderImpl::answersForClip(remote.get(), mClipName))
        result = ZUtils::kInvalidData;
    if (ZUtils::succeeded(result)) {
        const char* mimeType = clipMimeType(mClipName);
        result = mimeType ? checkClipDecodes(clip.get(), mClipName, mimeType, "chunk server's copy") : ZUtils::kFailure;
    }
    if (ZUtils::failed(result)) {
        // Reached for a failed copy, a wrong answer or a clip that does not decode; the cached
        // file has not been touched yet.
        servers->reportChunkServerProblem();
        return result;
    }
    mClip = clip;
    mState = Replace;
    return kTaskNotFinished;
}

ZUtils::Result FileUpdater::replace()
{
    auto writer = ZUtils::make<ClipWriterImpl>(mClip.get(), mClipName);
    ZUtils::Result result = writer->process(nullptr, nullptr);
    if (ZUtils::succeeded(result)) {
        mClip.reset();
        return markUpToDate();
    }
    // With three tries, the first and second failures ask for another run and the third gives up.
    if (++mTries < kReplaceTries)
        return kTaskNotFinished;
    Z_LOG_ERROR(kPlanetCategory, "Failed to replace chunk clip '%s'", mClipName.c_str());
    mClip.reset();
    mState = Done;
    return result;
}

} // namespace HV
