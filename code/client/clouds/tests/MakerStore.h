// A planet's chunk store whose chunk assets list one asset maker: every chunk runtime the
// planet makes gets the maker's asset.
#pragma once

#include "planet/ChunkAssets.h"
#include "planet/PlanetParts.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace CloudsTest {

// Answers a request for any chunk key with a new chunk asset, which passes the making on to the
// one asset maker given at construction. The store and its chunk assets each keep their own Ptr to
// that maker, so a chunk asset does not need the store to outlive it. Adding chunk assets or
// makers is answered with kNotImplemented.
class MakerStore final : public ZUtils::Implement<HV::Store> {
public:
    explicit MakerStore(HV::AssetMaker* maker) : mMaker(maker) {}
    ZUtils::Result addChunkAsset(HV::ChunkAssetMaker*) override { return ZUtils::kNotImplemented; }
    // The key is not looked at; detach() leaves the caller as the owner of the new asset.
    ZUtils::Result getChunkAsset(const HV::ChunkKey&, HV::ChunkAssetMaker** out) override
    {
        *out = ZUtils::make<ChunkAsset>(mMaker.get()).detach();
        return ZUtils::kSuccess;
    }

private:
    class ChunkAsset final : public ZUtils::Implement<HV::ChunkAssetMaker> {
    public:
        explicit ChunkAsset(HV::AssetMaker* maker) : mMaker(maker) {}
        ZUtils::Result makeAsset(ZUtils::Unknown* source) override { return mMaker->makeAsset(source); }
        ZUtils::Result addMaker(HV::AssetMaker*) override { return ZUtils::kNotImplemented; }
        bool isValidFor(const HV::ChunkKey&) override { return true; }
        ZUtils::Result setRenderer(HV::Renderer*) override { return ZUtils::kNotImplemented; }
        ZUtils::Result getRenderer(HV::Renderer** out) override
        {
            *out = nullptr;
            return ZUtils::kSuccess;
        }

    private:
        ZUtils::Ptr<HV::AssetMaker> mMaker;
    };

    ZUtils::Ptr<HV::AssetMaker> mMaker;
};

} // namespace CloudsTest
