#pragma once
// A clip store for tests whose loaders fetch clips named by one format from the given
// chunk servers into the clip cache; no planet.
#include <string>
#include <utility>

#include "ClipLoaderImpl.h"
#include "misc/AppServices.h"
#include "planet/ChunkKey.h"
#include "planet/PlanetParts.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace PlanetTest {

class ServedClipStore : public ZUtils::Implement<HV::ClipStore> {
public:
    ServedClipStore(HV::ServerManager* servers, std::string format) : mServers(servers), mFormat(std::move(format)) {}
    uint32_t getName() override { return 0; }
    ZUtils::Result setName(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setNameFormat(const char*) override { return ZUtils::kNotImplemented; }
    const char* getNameFormat() override { return mFormat.c_str(); }
    ZUtils::Result createLoader(const HV::ChunkKey* key, ZUtils::Ptr<ZStore::Clip>* holder,
                                ZUtils::WorkItem** out) override
    {
        *out = ZUtils::make<HV::ClipLoaderImpl>(holder, mFormat.c_str(), nullptr, *key, mServers.get()).detach();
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
    ZUtils::Ptr<HV::ServerManager> mServers;
    std::string mFormat;
};

} // namespace PlanetTest
