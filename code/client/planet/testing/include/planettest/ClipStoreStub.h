#pragma once
// The parts of a clip store that the tests' stores share: no name, no planet, every
// clip said to exist. A test's store gives its name format and its loaders.
#include <stdint.h>

#include "planet/ChunkKey.h"
#include "planet/Planet.h"
#include "planet/PlanetParts.h"
#include "zutils/Implement.h"

namespace PlanetTest {

class ClipStoreStub : public ZUtils::Implement<HV::ClipStore> {
public:
    uint32_t getName() override { return 0; }
    ZUtils::Result setName(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setNameFormat(const char*) override { return ZUtils::kNotImplemented; }
    bool hasClip(const HV::ChunkKey*) override { return true; }
    ZUtils::Result setPlanet(HV::Planet*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getPlanet(HV::Planet** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result forgetPlanet(HV::Planet*) override { return ZUtils::kSuccess; }
};

} // namespace PlanetTest
