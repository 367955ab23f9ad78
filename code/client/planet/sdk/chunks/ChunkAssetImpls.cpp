/*
 * Builds a chunk's assets by running a list of makers, and decides which chunk keys a chunk asset
 * serves. The template base holds the makers and the renderer and codes them first; each of the
 * two kinds then codes its own member behind them. The setters and addMaker mark the object as
 * modified, whereas persisting fills the members directly.
 */
#include "ChunkAssetImpls.h"

#include "StoredLinks.h"
#include "zio/StoredVersion.h"

namespace HV {

template <class Face>
ZUtils::Result ChunkAssetBase<Face>::makeAsset(ZUtils::Unknown* library)
{
    // Stays a success when there are no makers, so an empty chunk asset is not an error.
    ZUtils::Result result = ZUtils::kSuccess;
    for (const ZUtils::Ptr<AssetMaker>& maker : mMakers) {
        if (!maker) // a stored link no object took
            continue;
        result = maker->makeAsset(library);
        if (ZUtils::failed(result))
            return result;
    }
    return result;
}

template <class Face>
ZUtils::Result ChunkAssetBase<Face>::addMaker(AssetMaker* maker)
{
    if (!maker)
        return ZUtils::kInvalidData;
    mMakers.emplace_back(maker);
    // The object has the Face and the persistence interface as bases; the cast says which one is
    // passed.
    markModified(static_cast<Face*>(this));
    return ZUtils::kSuccess;
}

template <class Face>
ZUtils::Result ChunkAssetBase<Face>::setRenderer(Renderer* renderer)
{
    // Null is accepted here, unlike in addMaker, and takes the renderer away.
    mRenderer = renderer;
    markModified(static_cast<Face*>(this));
    return ZUtils::kSuccess;
}

template <class Face>
ZUtils::Result ChunkAssetBase<Face>::getRenderer(Renderer** out)
{
    return ZUtils::handOut(mRenderer, out);
}

template <class Face>
ZUtils::Result ChunkAssetBase<Face>::persistShared(ZIO::Codec* codec)
{
    ZUtils::Result result = codeChunkLink(codec, "renderer", mRenderer);
    if (ZUtils::succeeded(result))
        result = codeChunkLinks(codec, "makers", mMakers);
    return result;
}

// The member definitions are in this source file, so other files can link only against the kinds
// instantiated here. A third kind needs its own line.
template class ChunkAssetBase<DefaultChunkAsset>;
template class ChunkAssetBase<ClipChunkAsset>;

ZUtils::Result DefaultChunkAssetImpl::getValidFor(ChunkKey* key)
{
    *key = mValidFor;
    return ZUtils::kSuccess;
}

ZUtils::Result DefaultChunkAssetImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = persistShared(codec);
    // The key follows the shared part without a name of its own, so this order is part of the
    // stored layout.
    return ZUtils::succeeded(result) ? mValidFor.persist(codec) : result;
}

bool ClipChunkAssetImpl::isValidFor(const ChunkKey& key)
{
    if (!mClipStore)
        return false;
    ChunkKey at = key;
    // The key is tested before its level, so a level 0 key still gets its one try before the walk
    // ends.
    for (;;) {
        if (mClipStore->hasClip(&at))
            return true;
        // Level 0 and the unset key (level all bits set, with its parents) end the walk.
        if (at.level == 0 || at.level == 0xFFFFFFFFu)
            return false;
        at = at.parent();
    }
}

ZUtils::Result ClipChunkAssetImpl::setClipStore(ClipStore* store)
{
    mClipStore = store;
    markModified(static_cast<ClipChunkAsset*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ClipChunkAssetImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = persistShared(codec);
    return ZUtils::succeeded(result) ? codeChunkLink(codec, "clipStore", mClipStore) : result;
}

} // namespace HV
