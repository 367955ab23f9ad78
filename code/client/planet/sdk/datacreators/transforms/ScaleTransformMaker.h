// The scale transform maker: a chunk's map resized on the processor. Its task locks the
// chunk's source map and a new texture of the maker's class and pixel format (the
// source's when the maker has none) whose size is the source's times the planet
// manager's map scale, truncated, and fills it with a bilinear stretch copy of the
// whole source.
#pragma once

#include <stdint.h>

#include "OneToOneTransform.h"
#include "planet/DataCreators.h"
#include "planet/Texture.h"
#include "zio/StoredVersion.h"

namespace HV {

class ScaleTransformMakerImpl;

class ScaleTransformer final : public OneToOneTransformTask {
public:
    ScaleTransformer(ScaleTransformMakerImpl* maker, ChunkRuntime* chunk);

protected:
    // Waits for the source, creates the destination and locks both.
    ZUtils::Result prepare(TaskContext* context) override;
    ZUtils::Result execute(TaskContext* context) override;
    // Hands on the destination when made well; unlocks whatever is locked.
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    ZUtils::Ptr<ScaleTransformMakerImpl> mMaker;
    float mScale = 0.5f;
};

class ScaleTransformMakerImpl final
    : public OneToOneTransformMaker<OneToOneMakerAsset, ScaleTransformer, ScaleTransformMakerImpl> {
public:
    explicit ScaleTransformMakerImpl(ZUtils::Unknown* outer = nullptr)
        : OneToOneTransformMaker(outer, kSystemTextureClass)
    {}

    // Version 1: the source's "name" and "category", the destination's "name" and
    // "category", "destinationCLSID", "destinationFormat".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kScaleTransformMakerAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
};

} // namespace HV
