// The building renderer. Each scheduling with a shader profile rebuilds that profile's
// lists: per chunk runtime and render phase, the buildings whose mesh data draw in
// the phase, each building (chunk key and position) once per frame; drawing places
// each listed building on the planet's surface and draws its mesh data.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "planet/BuildingRenderer.h"
#include "planet/ChunkRuntime.h"
#include "planet/Planet.h"
#include "planet/PlanetBuilding.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/ShaderProfile.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class BuildingRendererImpl : public ZUtils::ImplementAggregatable<BuildingRenderer, ZIO::Persistent> {
public:
    explicit BuildingRendererImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result collectAttributes(AssetSource* source, ZUtils::UnknownCollector* collector) override;
    // Not supported: kNotImplemented.
    ZUtils::Result setSource(ZRender::Shader* shader) override;
    ZUtils::Result getSource(ZRender::Shader** out) override;
    ZUtils::Result setPlanet(Planet* planet) override;

    ZUtils::Result addMappedChunk(const ChunkKey& key) override;
    bool isChunkMapped(const ChunkKey& key) override;

    static constexpr uint32_t kVersion = 3;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kBuildingRendererClass, kVersion);
    }
    // Version 3 codes the mapped chunks; version 2's mapping is read and dropped.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    const std::vector<ChunkKey>& mappedChunks() const { return mMappedChunks; }
    // The buildings listed for the profile, chunk and phase in the last scheduling.
    std::vector<PlanetBuilding*> listed(ZRender::ShaderProfile* profile, ChunkRuntime* chunk, uint32_t phase);

private:
    // Keys ordered by object address.
    struct ByAddress {
        template <class T>
        bool operator()(const ZUtils::Ptr<T>& a, const ZUtils::Ptr<T>& b) const
        {
            return std::less<T*>()(a.get(), b.get());
        }
    };
    using PhaseLists = std::map<uint32_t, std::vector<ZUtils::Ptr<PlanetBuilding>>>;
    using ChunkLists = std::map<ZUtils::Ptr<ChunkRuntime>, PhaseLists, ByAddress>;

    // The buildings of the chunk's ready building list, each phase of their mesh data
    // noted in `phases` in order of first appearance.
    void listChunk(ZRender::RenderContext* context, ZDraw::Renderer* device, ChunkRuntime* chunk, ChunkLists& lists,
                   std::vector<std::pair<ChunkKey, ZMath::Vec2<float>>>& placed, std::vector<uint32_t>& phases);
    // The building's world matrix on the planet.
    ZMath::Matrix4f placement(PlanetBuilding* building);
    void drawBuilding(ZRender::RenderContext* context, ZDraw::Renderer* device, uint32_t phase,
                      PlanetBuilding* building);

    Planet* mPlanet = nullptr;
    std::map<ZUtils::Ptr<ZRender::ShaderProfile>, ChunkLists, ByAddress> mFrameLists;
    std::vector<ChunkKey> mMappedChunks;
};

} // namespace HV
