// Chunk clips in the local clip cache of a private root folder, and the clip store that
// names them. The application's server manager reads its chunk server once per process,
// so the test program has one chunk-server address, a loopback port (chunkServerPort):
// a case that serves clips listens there (ServedClips, a scripted server on the port),
// and where no case listens a clip missing from the cache is never found elsewhere.
#pragma once

#include <stdint.h>

#include <filesystem>
#include <string>

#include "ClipLoaderImpl.h"
#include "ClipStoreImpl.h"
#include "LRUCacheImpl.h"
#include "TestServers.h"
#include "misc/AppServices.h"
#include "planet/ChunkKey.h"
#include "planet/PlanetParts.h"
#include "planettest/ClipTestSupport.h"
#include "planettest/PrivateRoot.h"
#include "ztest/TestSupport.h"

namespace PlanetTest {

class CachedClips {
public:
    static constexpr const char* kNameFormat = "%d_l%02d_x%04d_y%04d.kedg";

    CachedClips()
    {
        ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
        if (settings)
            settings->setString("ChunkServers", chunkServerUrl().c_str(), HV::kServersSection);
        HV::LRUCacheImpl::instance()->setLimit(uint64_t(1) << 30);
        mStore->setNameFormat(kNameFormat);
        mStore->setName(0x1000050);
    }
    // A tile image of width x height texels rising along x + y, with the value range.
    void add(const HV::ChunkKey& key, uint32_t width, uint32_t height, int64_t low, int64_t high)
    {
        const std::string bytes = clipBytes(encodeClip("image/kedg", width, height, low, high).get());
        const std::filesystem::path folder = std::filesystem::path(mRoot.path()) / "data/cache/lru1";
        std::filesystem::create_directories(folder);
        ZTest::writeFile((folder / name(key)).string(), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
    static std::string name(const HV::ChunkKey& key)
    {
        char text[64];
        snprintf(text, sizeof text, kNameFormat, int(key.group), int(key.level), int(key.x), int(key.y));
        return text;
    }
    HV::ClipStore* store() { return mStore.get(); }
    // The test program's chunk-server port, chosen at its first use, and its address.
    static int chunkServerPort()
    {
        static const int port = NetTest::freePort();
        return port;
    }
    static std::string chunkServerUrl() { return "http://127.0.0.1:" + std::to_string(chunkServerPort()) + "/"; }

private:
    PrivateRoot mRoot;
    ZUtils::Ptr<HV::ClipStore> mStore{HV::kClipStoreClass};
};

} // namespace PlanetTest
