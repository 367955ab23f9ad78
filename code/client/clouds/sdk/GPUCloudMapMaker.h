// The GPU cloud-map maker ("HV::CGPUCloudMapMakerAsset") and its chunk task. The task
// asks for the group's base map in its start step (a clip of the level-0 chunk loaded
// and unpacked, or the cloud layer's generated map), takes it in its prepare step and
// makes a deeper chunk's destination texture there, draws the chunk's rectangle of the
// base map into it in its execute step and ends with the chunk's map as its result.
// Stored form, version 1: "clipStore", "name", "category", "clsid",
// "destinationFormatType".
#pragma once

#include <stdint.h>

#include <algorithm>

#include "clouds/CloudRenderer.h"
#include "clouds/GPUCloudMapMaker.h"
#include "planet/ChunkRuntime.h"
#include "planet/Texture.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"
#include "zio/StoredVersion.h"
#include "zmath/Vec4f.h"

namespace HV {

class GPUCloudMapMakerImpl;

class GPUCloudMapMakerTask final : public ChunkAssetTaskBase {
public:
    // Deeper chunks' detail noise stops at this level.
    static constexpr uint32_t kMaxNoiseLevel = 5;

    // How many octaves of detail noise a chunk's map gets: its level, at most
    // kMaxNoiseLevel.
    static uint32_t noiseLevel(const ChunkKey& key) { return std::min(key.level, kMaxNoiseLevel); }

    GPUCloudMapMakerTask(GPUCloudMapMakerImpl* maker, ChunkRuntime* chunk);

    // The chunk's area inside its group's square as (minimum x, minimum y, maximum x,
    // maximum y) within the unit square.
    static ZMath::Vec4f groupRectangle(const ChunkKey& key);

protected:
    ZUtils::Result start(TaskContext* context) override;
    ZUtils::Result prepare(TaskContext* context) override;
    ZUtils::Result execute(TaskContext* context) override;
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    ZUtils::Result findCloudLayer(ZUtils::Ptr<CloudRenderer>& clouds);
    ZUtils::Result makeDestination();
    ZUtils::Result setUpsampleStates(ZDraw::Renderer* device, ZDraw::Shader* parameters);

    ZUtils::Ptr<GPUCloudMapMakerImpl> mMaker;
    ZUtils::Ptr<ChunkRuntime> mChunk;
    bool mDeep;
    ZUtils::Ptr<TaskHandle> mGenerator;
    ZUtils::Ptr<TaskHandle> mClipLoader;
    ZUtils::Ptr<TaskHandle> mClipUnpacker;
    ZUtils::Ptr<Texture> mSource;
    ZUtils::Ptr<Texture> mDestination;
    ZMath::Vec4f mRectangle{0.0f, 0.0f, 1.0f, 1.0f};
    bool mFromClip = false;
};

class GPUCloudMapMakerImpl final : public SimpleChunkAssetMaker<GPUCloudMapMakerAsset, CoopSchedulerHandle,
                                                                GPUCloudMapMakerTask, GPUCloudMapMakerImpl> {
public:
    explicit GPUCloudMapMakerImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    ZUtils::Result setClipStore(ClipStore* store) override;
    ZUtils::Result setDestination(std::pair<uint32_t, uint32_t> nameAndCategory, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kGPUCloudMapMakerClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    ClipStore* getClipStore() const { return mClipStore.get(); }
    const ZUtils::UUID& getTextureClass() const { return mTextureClass; }
    ZImageTools::PixelFormat* getFormat() const { return mFormat.get(); }

private:
    ZUtils::Ptr<ClipStore> mClipStore;
    ZUtils::UUID mTextureClass{};
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
};

} // namespace HV
