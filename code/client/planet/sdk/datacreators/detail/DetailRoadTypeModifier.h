// The road type modifier: the chunk's roads drawn into the material type map of another
// asset of the chunk (the destination source), which is then handed on unchanged in
// identity as this maker's destination. The road surface gets the maker's road type;
// edge markings (type 62, 0.2 m wide, 0.2 m in from the edge, one line) and centre
// markings (type 61, 0.2 m wide, dashes of 2 m with gaps of 2 m) are drawn with fixed
// values whatever the maker stores. Without detail rendering, or without roads, the
// map is handed on as it is.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "ChunkAssetTaskBase.h"
#include "SimpleChunkAsset.h"
#include "planet/DataCreators.h"
#include "planet/PlanetDetailRoadSpline.h"

namespace HV {

class DetailRoadTypeModifierImpl;

class DetailRoadTypeTask final : public ChunkAssetTaskBase {
public:
    DetailRoadTypeTask(DetailRoadTypeModifierImpl* maker, ChunkRuntime* chunk);

protected:
    // The sources, then the map, requested.
    ZUtils::Result start(TaskContext* context) override;
    // The sources and the map fetched, then the chunk's roads loaded; kFailure (raised)
    // for a map outside video memory.
    ZUtils::Result prepare(TaskContext* context) override;
    // The roads drawn into the map with "up-detail-road-type".
    ZUtils::Result execute(TaskContext* context) override;
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    ZUtils::Result setShaderParameters(ZDraw::Renderer* renderer);

    ZUtils::Ptr<ChunkRuntime> mChunk;
    std::vector<ZUtils::Ptr<AssetHandle>> mSourceHandles;
    std::vector<ZUtils::Ptr<Texture>> mSources;
    ZUtils::Ptr<AssetHandle> mMapHandle;
    ZUtils::Ptr<Texture> mMap;
    std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>> mRoads;
    bool mDetailRender = false;
    uint8_t mRoadType = 0;
};

class DetailRoadTypeModifierImpl final : public SimpleChunkAssetMaker<DetailRoadTypeModifierAsset, CoopSchedulerHandle,
                                                                      DetailRoadTypeTask, DetailRoadTypeModifierImpl> {
public:
    explicit DetailRoadTypeModifierImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    // Adds or replaces the source under the index (the sources are waited for, not
    // drawn); 0.
    ZUtils::Result setSource(uint32_t index, const AssetId& source) override;
    // Not supported: kNotImplemented raised.
    ZUtils::Result setDestination(const AssetId&, ZImageTools::PixelFormat*, uint32_t, uint32_t) override;
    // The map of the id is modified under its own name.
    ZUtils::Result setDestinationId(const AssetId& destination) override
    {
        return setDestinationIds(destination, destination);
    }
    ZUtils::Result setDestinationIds(const AssetId& source, const AssetId& destination) override;
    ZUtils::Result setRoadTypeID(uint8_t type) override;
    uint8_t getRoadTypeID() override { return mRoadType; }
    ZUtils::Result setEdgeMarking(uint8_t type, float width, float offset, bool doubleLine) override;
    ZUtils::Result getEdgeMarking(uint8_t* type, float* width, float* offset, bool* doubleLine) override;
    ZUtils::Result setCentreMarking(uint8_t type, float width, float length, float spacing) override;
    ZUtils::Result getCentreMarking(uint8_t* type, float* width, float* length, float* spacing) override;

    // Version 3: "sources", the destination source's and the destination's "name" and
    // "category", "roadTypeID"; from version 2 the edge marking, from 3 the centre
    // marking. A higher version is refused (kFailure raised).
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    const std::map<uint32_t, AssetId>& getSources() const { return mSources; }
    const AssetId& getDestinationSource() const { return mDestinationSource; }

private:
    void modified();

    std::map<uint32_t, AssetId> mSources;
    AssetId mDestinationSource;
    uint8_t mRoadType = 0;
    uint8_t mEdgeType = 0;
    float mEdgeOffset = 0.0f, mEdgeWidth = 0.0f;
    bool mEdgeDoubleLine = false;
    uint8_t mCentreType = 0;
    float mCentreWidth = 0.0f, mCentreLength = 0.0f, mCentreSpacing = 0.0f;
};

} // namespace HV
