// The type modifier: a chunk's material type map made as the clip-unpack extrapolator
// makes it, and then, in the chunks its modify list covers while the program shows
// roads (the planet manager's and the planet's road switches) and the planet manager
// renders detail, the chunk's roads drawn into the same texture ("up-detail-road-type")
// with the maker's road type and, where their widths are above 0, its edge and centre
// markings. A chunk with its own clip first records those of its four children whose
// clips are clearly absent as extrapolated; the ancestor's map is scaled up with
// "up-scaled-copy" and shared as data type 1. A chunk without roads gets the
// extrapolator's map alone.
#pragma once

#include <stdint.h>

#include <vector>

#include "DetailRoadModifiers.h"
#include "GPUClipUnpackExtrapolator.h"
#include "zio/StoredVersion.h"

namespace HV {

class GPUTypeModifierMakerImpl;

class GPUTypeModifier final : public GPUClipUnpackExtrapolator {
public:
    GPUTypeModifier(GPUTypeModifierMakerImpl* maker, ChunkRuntime* chunk);

protected:
    // The roads looked up once the map exists, a scaled copy first when extrapolating
    // (the road pass follows in the next step), then the road pass when modifying.
    ZUtils::Result execute(TaskContext* context) override;
    void beforeOwnClip(PlanetFirstExtrapolatedMap* extrapolated) override;
    uint32_t ancestorCacheType() override { return 1; }
    const char* copyShaderName() override { return "up-scaled-copy"; }

private:
    ZUtils::Result setRoadParameters(ZDraw::Renderer* renderer);

    GPUTypeModifierMakerImpl* mTypeMaker;
    bool mModify = false;
    bool mRoadsLooked = false;
    bool mCentreDistances = false;
    std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>> mRoads;
};

class GPUTypeModifierMakerImpl final
    : public RoadTypeAccess<DetailModifierMaker<GPUTypeModifierMakerAsset, GPUTypeModifier, GPUTypeModifierMakerImpl>> {
public:
    explicit GPUTypeModifierMakerImpl(ZUtils::Unknown* outer = nullptr) : RoadTypeAccess(outer) {}

    // Version 1, not checked: the extrapolator's fields, "modifyList", then the road and
    // marking types.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kGPUTypeModifierMakerAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
};

} // namespace HV
