// The instance map maker: 256 object instances scattered over a chunk on the processor,
// their placement matrices written into a 256 x 4 texture of four floats a texel. The
// points and scales come from the foundation's pseudo-random sequence restarted from a
// seed of the chunk key (level ^ x << 8 ^ y << 16) at the step that writes the whole
// map, so a chunk always gets the same instances.
#pragma once

#include <stdint.h>

#include "planet/DataCreators.h"
#include "planet/Planet.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"

namespace HV {

class InstanceMapMakerImpl;

class InstanceMapMakerTask final : public ChunkAssetTaskBase {
public:
    static constexpr uint32_t kInstances = 256;

    InstanceMapMakerTask(InstanceMapMakerImpl* maker, ChunkRuntime* chunk);

    // The seed of a chunk's instances.
    static uint32_t seedOf(const ChunkKey& key) { return key.level ^ (key.x << 8) ^ (key.y << 16); }
    // The placement of an instance standing at `position` along `up` with scale s: rows
    // (B s, 0), (U s, 0), (T s, 0), (position, 1), T = normalise(U x (0, 1, 0)) (U x
    // (1, 0, 0) where U is along y) and B = U x T.
    static ZMath::Matrix4f placement(const ZMath::Vec4f& up, float radius, float scale);

protected:
    // Waits for the height map, creates the destination and locks both.
    ZUtils::Result prepare(TaskContext* context) override;
    // Writes every instance.
    ZUtils::Result execute(TaskContext* context) override;
    // Unlocks; the destination is the result unless the task failed.
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    ZUtils::Ptr<Planet> mPlanet;
    ChunkKey mKey;
    ZUtils::Ptr<AssetHandle> mHeightHandle;
    ZUtils::Ptr<Texture> mHeights, mDestination;
    ZUtils::Ptr<ZImageTools::Image> mHeightImage, mDestinationImage;
};

class InstanceMapMakerImpl final : public SimpleChunkAssetMaker<InstanceMapMakerAsset, CoopSchedulerHandle,
                                                                InstanceMapMakerTask, InstanceMapMakerImpl> {
public:
    explicit InstanceMapMakerImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    ZUtils::Result setHeightMap(uint32_t name, uint32_t category) override;
    ZUtils::Result setDestination(uint32_t name, uint32_t category) override;

    // Version 1: the height map's "name" and "category", then the destination's.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kInstanceMapMakerAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    uint32_t getHeightMapName() const { return mHeightName; }
    uint32_t getHeightMapCategory() const { return mHeightCategory; }

private:
    uint32_t mHeightName = 0;
    uint32_t mHeightCategory = 0;
};

} // namespace HV
