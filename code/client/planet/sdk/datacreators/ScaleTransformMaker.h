// The scale transform maker: a chunk's map resized on the processor. Its task locks the
// chunk's source map and a new texture of the maker's class and pixel format (the
// source's when the maker has none) whose size is the source's times the planet
// manager's map scale, truncated, and fills it with a bilinear stretch copy of the
// whole source.
#pragma once

#include <stdint.h>

#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "SimpleChunkAsset.h"
#include "planet/DataCreators.h"
#include "planet/Texture.h"

namespace HV {

class ScaleTransformMakerImpl;

class ScaleTransformer final : public ChunkAssetTaskBase {
public:
    ScaleTransformer(ScaleTransformMakerImpl* maker, ChunkRuntime* chunk);

protected:
    // kFailure when the chunk has no source asset.
    ZUtils::Result start(TaskContext* context) override;
    // Waits for the source, creates the destination and locks both.
    ZUtils::Result prepare(TaskContext* context) override;
    ZUtils::Result execute(TaskContext* context) override;
    // Hands on the destination when made well; unlocks whatever is locked.
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    ZUtils::Ptr<ScaleTransformMakerImpl> mMaker;
    ZUtils::Ptr<AssetHandle> mSourceHandle;
    ZUtils::Ptr<Texture> mSource, mDestination;
    ZUtils::Ptr<ZImageTools::Image> mSourceImage, mDestinationImage;
    float mScale = 0.5f;
};

class ScaleTransformMakerImpl final
    : public SimpleChunkAssetMaker<OneToOneMakerAsset, CoopSchedulerHandle, ScaleTransformer, ScaleTransformMakerImpl> {
public:
    explicit ScaleTransformMakerImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    ZUtils::Result setSource(uint32_t name, uint32_t category) override;
    ZUtils::Result setDestination(uint32_t name, uint32_t category, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override;

    // Version 1: the source's "name" and "category", the destination's "name" and
    // "category", "destinationCLSID", "destinationFormat".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    uint32_t getSourceName() const { return mSourceName; }
    uint32_t getSourceCategory() const { return mSourceCategory; }
    const ZUtils::UUID& getTextureClass() const { return mTextureClass; }
    ZImageTools::PixelFormat* getFormat() const { return mFormat.get(); }

private:
    uint32_t mSourceName = 0;
    uint32_t mSourceCategory = 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    ZUtils::UUID mTextureClass = kSystemTextureClass;
};

} // namespace HV
