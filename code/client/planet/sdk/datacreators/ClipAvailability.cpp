/*
 * Decides whether a clip can be had, asking the network last, and finds the ancestor that a map
 * without its own clip is made from. findOwnClipAncestor puts the question to findChunkClip at
 * each level it tests, which in turn relies on findClip and the cache. An unanswered question
 * stays kUnknown all the way up, so that only a definite absence is recorded in the extrapolated
 * list.
 */
#include "ClipAvailability.h"

#include <algorithm>

#include "ClipLoaderImpl.h"
#include "ClipNameFormat.h"
#include "LRUCacheImpl.h"
#include "zio/URIManager.h"

namespace HV {

bool isClipCached(const std::string& name)
{
    ZUtils::Ptr<ZIO::MediaObject> file;
    return ZUtils::succeeded(LRUCacheImpl::instance()->resolve(name.c_str(), &file)) && file && file->exists();
}

ClipPresence findClip(const std::string& name, ServerManager* servers)
{
    if (isClipCached(name))
        return ClipPresence::kPresent;
    if (!servers)
        return ClipPresence::kUnknown;
    // Joined as they stand: no separator is added between the server's address and the clip name.
    const std::string url = std::string(servers->getChunkServer().utf8()) + name;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> remote;
    const ZUtils::Result result = uris ? uris->resolve(url.c_str(), remote.put()) : ZUtils::kFailure;
    if (ZUtils::succeeded(result) && remote && remote->exists())
        return ClipPresence::kPresent;
    // Absence needs a remote object that shows no server failure. When resolving gave no object
    // there is nothing to judge by, and the answer stays open.
    if (remote && !ClipLoaderImpl::isServerFailure(remote.get()))
        return ClipPresence::kAbsent;
    return ClipPresence::kUnknown;
}

ClipPresence findChunkClip(const char* nameFormat, const ChunkKey& key)
{
    std::string name;
    ClipNameFormat::fill(nameFormat, key, name);
    if (isClipCached(name))
        return ClipPresence::kPresent;
    ZUtils::Ptr<ServerManager> servers(kServerManagerClass);
    const ClipPresence presence = findClip(name, servers.get());
    // Every planet has its level-0 clips: a server that says otherwise is failing, and
    // the load, which tells the person and asks again, decides.
    return key.level == 0 && presence == ClipPresence::kAbsent ? ClipPresence::kUnknown : presence;
}

bool findOwnClipAncestor(const char* nameFormat, PlanetFirstExtrapolatedMap* extrapolated, uint32_t list,
                         const ChunkKey& key, bool fromKey, ChunkKey& ancestor, float rect[4])
{
    float square[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    ChunkKey at = key;
    // Without `fromKey` the first round skips the test and only climbs; every later round tests.
    for (bool tested = fromKey;; tested = true) {
        // A listed chunk is passed over before the cache or the server is asked.
        if (tested && (!extrapolated || extrapolated->find(list, at) != ZUtils::kSuccess)) {
            const ClipPresence presence = findChunkClip(nameFormat, at);
            if (presence == ClipPresence::kPresent) {
                ancestor = at;
                std::copy(square, square + 4, rect);
                return true;
            }
            if (presence == ClipPresence::kAbsent && extrapolated)
                extrapolated->record(list, at);
        }
        // Comes after the test, so that level 0 can itself be the answer before the climb ends.
        if (at.level == 0 || at.level == 0xFFFFFFFFu)
            return false;
        float parent[4];
        // Needs `at` before it moves to the parent; the other order would map the square from the
        // wrong chunk.
        ChunkKey::mapRectToAncestor(at, 1, square, parent);
        std::copy(parent, parent + 4, square);
        at = at.parent();
    }
}

} // namespace HV
