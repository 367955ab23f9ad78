#pragma once
// A clip store for tests whose loaders fetch clips named by one format from the given
// chunk servers into the clip cache; no planet.
#include <string>
#include <utility>

#include "ClipLoaderImpl.h"
#include "misc/AppServices.h"
#include "planet/ChunkKey.h"
#include "planettest/ClipStoreStub.h"
#include "zstore/Clip.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace PlanetTest {

class ServedClipStore : public ClipStoreStub {
public:
    ServedClipStore(HV::ServerManager* servers, std::string format) : mServers(servers), mFormat(std::move(format)) {}
    const char* getNameFormat() override { return mFormat.c_str(); }
    ZUtils::Result createLoader(const HV::ChunkKey* key, ZUtils::Ptr<ZStore::Clip>* holder,
                                ZUtils::WorkItem** out) override
    {
        *out = ZUtils::make<HV::ClipLoaderImpl>(holder, mFormat.c_str(), nullptr, *key, mServers.get()).detach();
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<HV::ServerManager> mServers;
    std::string mFormat;
};

} // namespace PlanetTest
