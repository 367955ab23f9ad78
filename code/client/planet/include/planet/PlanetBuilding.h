// One building on a planet's surface: a mesh placed at a position in the unit square of
// a chunk. Buildings are stored in per-chunk building databases; the building loader
// stamps each one it takes with the key of the chunk whose database holds it, and the
// building renderer draws its mesh there.
//
//     ZUtils::Ptr<HV::PlanetBuilding> building(HV::kPlanetBuildingClass);
//     building->setMesh(mesh);
//     building->setPosition(ZMath::Vec2<float>(0.75f, 0.25f));
//     building->setChunkKey(HV::ChunkKey{4, 6, 10, 20});
#pragma once

#include "planet/ChunkKey.h"
#include "zmath/Vector.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Mesh;
}

namespace HV {

class PlanetBuilding : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetBuilding, ZUtils::Unknown, "{417488F0-EDD8-11E0-9F6F-001CDF9D2E58}");

    virtual ZUtils::Result setMesh(ZScene::Mesh* mesh) = 0;
    // kFailure when the building has no mesh.
    virtual ZUtils::Result getMesh(ZScene::Mesh** out) = 0;
    virtual ZUtils::Result setPosition(const ZMath::Vec2<float>& position) = 0;
    virtual ZUtils::Result getPosition(ZMath::Vec2<float>* position) = 0;
    // The key of the chunk whose database holds the building; not stored.
    virtual ZUtils::Result setChunkKey(const ChunkKey& key) = 0;
    // The building's own key.
    virtual const ChunkKey* getChunkKey() = 0;
    // The position in the unit square of a chunk at the building's level or deeper
    // (groups are not compared); kFailure for a chunk above the building's level.
    virtual ZUtils::Result getPositionInChunk(const ChunkKey& key, ZMath::Vec2<float>* position) = 0;
};

inline constexpr ZUtils::UUID kPlanetBuildingClass = ZUtils::UUID::literal("{417488F1-EDD8-11E0-9F6F-001CDF9D2E58}");

} // namespace HV
