#pragma once
// A chunk for renderer tests (tests derive from it and answer getAsset): a chunk of a
// key in slot 0, on no planet, drawn by no renderer, listing no assets.
#include "planet/ChunkRuntime.h"
#include "zutils/Implement.h"

namespace PlanetTest {

class ChunkDouble : public ZUtils::Implement<HV::ChunkRuntime> {
public:
    explicit ChunkDouble(const HV::ChunkKey& key) : mKey(key) {}

    ZUtils::Result getAssets(uint32_t, ZUtils::UnknownCollector*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getPlanet(HV::Planet** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    uint32_t getSlotIndex() override { return 0; }
    const HV::ChunkKey& getKey() override { return mKey; }
    ZUtils::Result getRenderer(HV::Renderer** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }

private:
    HV::ChunkKey mKey;
};

} // namespace PlanetTest
