// A clip store that gives every key the same clip at once, with no loading to wait for.
#pragma once

#include "planet/PlanetParts.h"
#include "zstore/Clip.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace CloudsTest {

class ClipStoreDouble final : public ZUtils::Implement<HV::ClipStore> {
public:
    explicit ClipStoreDouble(ZStore::Clip* clip) : mClip(clip) {}
    uint32_t getName() override { return 0; }
    ZUtils::Result setName(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setNameFormat(const char*) override { return ZUtils::kNotImplemented; }
    const char* getNameFormat() override { return ""; }
    ZUtils::Result createLoader(const HV::ChunkKey*, ZUtils::Ptr<ZStore::Clip>* holder, ZUtils::WorkItem** out) override
    {
        *holder = mClip;
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    bool hasClip(const HV::ChunkKey*) override { return true; }
    ZUtils::Result setPlanet(HV::Planet*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getPlanet(HV::Planet** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZStore::Clip> mClip;
};

} // namespace CloudsTest
