// Loads one chunk clip: from the local clip cache when it is there, else from the
// current chunk server (base URL followed by the clip name) through the URI manager.
// A work item run once by a work queue (or called directly, with no queue).
//
// Every byte fetched is untrusted: a clip is at most kMaxClipBytes long, and its name
// is checked before it reaches a URL or a path. A server that answers "not found"
// has no clip for the key (the load fails, the server stays current), except for a
// level-0 clip, which every planet has: like a connection that fails, a broken answer,
// a 5xx status or bytes that do not decode as the clip's image type, that is reported
// to the server manager, which moves on to its next chunk server; the load asks that
// next server at once (up to kFailOverTries servers) and otherwise ends with
// kClipServerUnavailable (the clip loading task asks again). Only a downloaded clip
// that decodes is written into the cache, by a clip writer queued behind the loader;
// a cached copy that does not decode is removed and the clip fetched again. An answer
// that names another clip as what its body is of is a server failure as well. A level-0
// clip that a server failed to give posts a data notice (misc/DataNotice.h) naming the
// address and the fault; the next clip downloaded after that posts its arrival.
#pragma once

#include <stdint.h>

#include <string>

#include "misc/AppServices.h"
#include "planet/ChunkKey.h"
#include "planet/Planet.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zstore/Clip.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace HV {

class ClipLoaderImpl : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    static constexpr uint64_t kMaxClipBytes = 64ull << 20;
    // Servers asked in one load when each failure moves the server manager on.
    static constexpr uint32_t kFailOverTries = 4;
    // Seconds after which a GET not yet answered is asked once more on a connection of
    // its own, the first answer of the two taken: one late answer holds back one clip
    // for these seconds, not for the whole answer wait.
    static constexpr double kSecondAskSeconds = 10.0;

    // `holder` belongs to the caller, who keeps it until the loader has finished or
    // cancels the loader first: a cancelled loader never touches it. Without
    // `servers` the application's server manager is used.
    ClipLoaderImpl(ZUtils::Ptr<ZStore::Clip>* holder, const char* nameFormat, Planet* planet, const ChunkKey& key,
                   ServerManager* servers = nullptr);

    // The whole load: 0 with the clip in the holder (or, when cancelled, nowhere); a
    // failure otherwise, with the holder untouched.
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue*) override
    {
        mCancelled = true;
        return ZUtils::kSuccess;
    }

    // Whether a remote answer is the server's failure rather than the clip's absence:
    // no answer at all, or a 5xx status.
    static bool isServerFailure(ZIO::MediaObject* remote);
    // Whether a remote answer is of the named clip: one that names what its body is of
    // ("Content-Location", as the project's servers send) must name the clip.
    static bool answersForClip(ZIO::MediaObject* remote, const std::string& clipName);

    // The clip name; empty when the format gives no safe name for the key.
    const std::string& getClipName() const { return mClipName; }

private:
    // The remote media object of the clip with its body stream (the GET under way), or
    // a failure (kClipServerUnavailable, reported to the server manager, when the
    // server failed).
    ZUtils::Result openRemote(ServerManager* servers, ZUtils::Ptr<ZIO::MediaObject>* out,
                              ZUtils::Ptr<ZIO::ReadStream>* body);
    // Waits for the answer to the GET under way (`remote`, its body stream `body`),
    // asking again once it is late; the exchange that answered first replaces them.
    // False when neither answered within the answer wait.
    bool awaitAnswer(ZIO::URIManager* uris, ZUtils::Ptr<ZIO::MediaObject>* remote, ZUtils::Ptr<ZIO::ReadStream>* body);
    // Downloads the clip from the current chunk server and checks that it decodes as
    // the MIME type of its name.
    ZUtils::Result fetch(ServerManager* servers, ZStore::Clip* clip, const char* mimeType,
                         ZUtils::Ptr<ZIO::MediaObject>* source);
    // The server failed to give the clip: logged with what and where, reported.
    ZUtils::Result serverFailed(ServerManager* servers, const std::string& url, const char* what);

    std::string mClipName;
    // The clip's address on the chunk server last asked.
    std::string mUrl;
    ZUtils::Ptr<ZStore::Clip>* mHolder;
    bool mCancelled = false;
    ZUtils::Ptr<Planet> mPlanet;
    std::string mNameFormat;
    ChunkKey mKey;
    ZUtils::Ptr<ServerManager> mServers;
};

} // namespace HV
