// Stand-ins for what the building renderer reads: a chunk whose building list a test
// gives, and a planet whose visible chunks and sphere points a test chooses.
#pragma once

#include <functional>
#include <vector>

#include "PlanetImpl.h"
#include "PlanetManagerImpl.h"
#include "planet/ChunkRuntime.h"
#include "planet/FixedSymbols.h"
#include "planettest/ChunkDouble.h"
#include "task/Asset.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace PlanetTest {

// A chunk whose building asset is the handle a test gives (none: no building asset).
class BuildingChunk final : public ChunkDouble {
public:
    using ChunkDouble::ChunkDouble;

    ZUtils::Result getAsset(uint32_t category, uint32_t name, HV::AssetHandle** out) override
    {
        *out = nullptr;
        if (category != HV::kBuildingsCategory || name != HV::kBuildingsKey || !buildings)
            return ZUtils::kFailure;
        *out = ZUtils::Ptr<HV::AssetHandle>(buildings).detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<HV::AssetHandle> buildings;
};

// A planet whose visible chunks and initial radius a test chooses; a building stands
// where `place` puts its position on the unit sphere, or else at `direction`.
class PlanetWithChunks final : public HV::PlanetImpl {
public:
    PlanetWithChunks() : PlanetImpl(nullptr) { HV::PlanetManagerImpl::unregisterPlanet(this); }

    uint32_t getVisibleSlotCount(ZUtils::Unknown*) override { return uint32_t(chunks.size()); }
    HV::ChunkRuntime* getSlotRuntime(uint32_t slot, uint32_t) override { return chunks[slot].get(); }
    ZUtils::Result getSpherePoint(const ZMath::Vec2<float>& point, const HV::ChunkKey&, ZMath::Vec4f* out) override
    {
        asked.push_back(point);
        *out = place ? place(point) : direction;
        return ZUtils::kSuccess;
    }

    float getInitialRadius() override { return initialRadius; }

    std::vector<ZUtils::Ptr<HV::ChunkRuntime>> chunks;
    float initialRadius = 1000.0f;
    std::vector<ZMath::Vec2<float>> asked;
    ZMath::Vec4f direction{0.0f, 0.0f, 1.0f, 0.0f};
    std::function<ZMath::Vec4f(const ZMath::Vec2<float>&)> place;
};

} // namespace PlanetTest
