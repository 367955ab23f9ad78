// The copy transform maker: a chunk's map copied texel by texel into a new texture of
// the maker's class and pixel format (the source's when the maker has none), in blocks
// of 1024 texels, one block per step; with a transform other than the identity every
// texel (x, y, z, 1) becomes x R0 + y R1 + z R2 + R3. Without a texture class the
// source texture itself is transformed in place and handed on. The destination keeps
// the source's height range and gets the chunk's key.
#pragma once

#include <stdint.h>

#include <vector>

#include "OneToOneTransform.h"
#include "planet/DataCreators.h"
#include "planet/Texture.h"
#include "zio/StoredVersion.h"

namespace HV {

class CopyTransformMakerImpl;

class CopyTransformer final : public OneToOneTransformTask {
public:
    // Texels copied per step.
    static constexpr uint32_t kBlock = 1024;

    CopyTransformer(CopyTransformMakerImpl* maker, ChunkRuntime* chunk);

protected:
    // Waits for the source, makes the destination, locks both and opens the streams.
    ZUtils::Result prepare(TaskContext* context) override;
    // One block; kTaskNotFinished while whole blocks are read.
    ZUtils::Result execute(TaskContext* context) override;
    // Hands on the destination, with the chunk's key, when made well; unlocks.
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    ZUtils::Ptr<CopyTransformMakerImpl> mMaker;
    ZUtils::Ptr<ChunkRuntime> mChunk;
    ZMath::Matrix4f mTransform;
    bool mTransforms = false;
    std::vector<ZImageTools::Texel> mBuffer;
    ZUtils::Ptr<ZImageTools::PixelStream> mReader, mWriter;
};

class CopyTransformMakerImpl final
    : public OneToOneTransformMaker<CopyTransformMakerAsset, CopyTransformer, CopyTransformMakerImpl> {
public:
    explicit CopyTransformMakerImpl(ZUtils::Unknown* outer = nullptr) : OneToOneTransformMaker(outer, ZUtils::UUID{}) {}

    ZUtils::Result setTransform(const ZMath::Matrix4f& transform) override;

    // Version 1: "tranformRow0" to "tranformRow3", the source's "name" and "category",
    // the destination's "name" and "category", "clsid", "destinationFormat".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCopyTransformMakerAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    const ZMath::Matrix4f& getTransform() const { return mTransform; }

private:
    ZMath::Matrix4f mTransform = ZMath::Matrix4f::identity;
};

} // namespace HV
