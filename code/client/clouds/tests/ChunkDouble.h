// A level-0 chunk of a texture group for the cloud tests: no planet, no assets.
#pragma once

#include "planet/ChunkRuntime.h"
#include "zutils/Implement.h"

namespace CloudsTest {

class ChunkDouble final : public ZUtils::Implement<HV::ChunkRuntime> {
public:
    explicit ChunkDouble(uint32_t group) { key.group = group, key.level = 0; }
    ZUtils::Result getAssets(uint32_t, ZUtils::UnknownCollector*) override { return ZUtils::kFailure; }
    ZUtils::Result getAsset(uint32_t, uint32_t, HV::AssetHandle**) override { return ZUtils::kFailure; }
    ZUtils::Result getPlanet(HV::Planet**) override { return ZUtils::kFailure; }
    uint32_t getSlotIndex() override { return 0; }
    const HV::ChunkKey& getKey() override { return key; }
    ZUtils::Result getRenderer(HV::Renderer** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    HV::ChunkKey key;
};

} // namespace CloudsTest
