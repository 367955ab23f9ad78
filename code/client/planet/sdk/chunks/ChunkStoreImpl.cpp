/*
 * Keeps the layers in the order they were added and answers a key with a single layer's chunk
 * asset.
 */
#include "ChunkStoreImpl.h"

#include "StoredLinks.h"
#include "zio/StoredVersion.h"

namespace HV {

ZUtils::Result ChunkStoreImpl::addChunkAsset(ChunkAssetMaker* asset)
{
    if (!asset)
        return ZUtils::kInvalidData;
    mLevels.emplace_back(asset);
    markModified(static_cast<Store*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ChunkStoreImpl::getChunkAsset(const ChunkKey& key, ChunkAssetMaker** out)
{
    // With a default asset added first and a clip asset second, the clip asset is asked first and
    // the default one takes the keys it refuses.
    for (auto level = mLevels.rbegin(); level != mLevels.rend(); ++level) {
        if (*level && (*level)->isValidFor(key)) {
            return ZUtils::handOut(*level, out);
        }
    }
    return ZUtils::kFailure;
}

ZUtils::Result ChunkStoreImpl::persist(ZIO::Codec* codec, uint32_t)
{
    return codeChunkLinks(codec, "levels", mLevels);
}

} // namespace HV
