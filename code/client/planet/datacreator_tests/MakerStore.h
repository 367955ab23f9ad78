// A planet's chunk store that gives every key a chunk asset listing the same makers
// (none: chunk runtimes with no assets of their own).
#pragma once

#include <vector>

#include "ChunkAssetImpls.h"
#include "planet/PlanetParts.h"
#include "zutils/Implement.h"

namespace PlanetTest {

class MakerStore final : public ZUtils::Implement<HV::Store> {
public:
    explicit MakerStore(std::vector<ZUtils::Ptr<HV::AssetMaker>> makers = {}) : mMakers(std::move(makers)) {}
    ZUtils::Result addChunkAsset(HV::ChunkAssetMaker*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getChunkAsset(const HV::ChunkKey&, HV::ChunkAssetMaker** out) override
    {
        auto asset = ZUtils::make<HV::DefaultChunkAssetImpl>();
        for (const ZUtils::Ptr<HV::AssetMaker>& maker : mMakers)
            asset->addMaker(maker.get());
        *out = asset.detach();
        return ZUtils::kSuccess;
    }

private:
    std::vector<ZUtils::Ptr<HV::AssetMaker>> mMakers;
};

} // namespace PlanetTest
