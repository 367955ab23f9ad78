// A stored building: its mesh and position (version 1); the chunk key is set by the
// building loader after loading.
#pragma once

#include "planet/PlanetBuilding.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenerenderables/Mesh.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

// Mesh and position go through setters defined elsewhere, while the chunk key is handled inline
// here. The class can be part of an outer object, which the constructor passes on; null makes it
// stand alone.
class PlanetBuildingImpl : public ZUtils::ImplementAggregatable<PlanetBuilding, ZIO::Persistent> {
public:
    explicit PlanetBuildingImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}

    ZUtils::Result setMesh(ZScene::Mesh* mesh) override;
    ZUtils::Result getMesh(ZScene::Mesh** out) override;
    ZUtils::Result setPosition(const ZMath::Vec2<float>& position) override;
    ZUtils::Result getPosition(ZMath::Vec2<float>* position) override;
    ZUtils::Result setChunkKey(const ChunkKey& key) override { return ZUtils::setMember(mKey, key); }
    // Points into the building itself, so it must not outlive the building, and a later
    // setChunkKey shows through it.
    const ChunkKey* getChunkKey() override { return &mKey; }
    ZUtils::Result getPositionInChunk(const ChunkKey& key, ZMath::Vec2<float>* position) override;

    // Reported by getPersistentInfo, while persist is told a version as an argument: a changed
    // layout needs a new number here.
    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kPlanetBuildingClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Nothing has to be rebuilt from the loaded members.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    void markModified();

    ZUtils::Ptr<ZScene::Mesh> mMesh;
    ZMath::Vec2<float> mPosition{0.0f, 0.0f};
    ChunkKey mKey;
};

} // namespace HV
