// The planet manager: the one process-wide object holding the settings that apply to
// every planet (tessellation, level-of-detail tuning, height filter, display and
// roads switches), the live planets, the planet texture cache, the shadow-cast-set
// manager and the navigator the application registers.
//
//     ZUtils::Ptr<HV::PlanetManager> manager(HV::kPlanetManagerClass);   // singleton
//     manager->setRoads(true);                                          // rebuilds the planets
//
// The tessellation is kept in the configuration ("Tessellation" in "Halvoran2").
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "planet/Navigator.h"
#include "planet/Planet.h"
#include "planet/PlanetParts.h"
#include "planet/PlanetTextureCache.h"
#include "planet/ShadowCastSets.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

class PlanetManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetManager, ZUtils::Unknown, "{27F12674-7CB5-11DC-9900-0019D1030FFD}");

    virtual ZUtils::Result setShaderParameter(float value) = 0;
    virtual ZUtils::Result getShaderParameter(float* out) = 0;
    virtual int32_t getTessellation() = 0;
    // Clamped to what the chunk grids' 16-bit indices allow; planets follow and the
    // value is written to the configuration when it changes.
    virtual ZUtils::Result setTessellation(int32_t tessellation) = 0;
    virtual float getMapScale() = 0;
    virtual ZUtils::Result setMapScale(float scale) = 0;
    virtual float getMinimumDistance() = 0;
    virtual ZUtils::Result setMinimumDistance(float distance) = 0;
    virtual float getMaxTessellation() = 0;
    virtual ZUtils::Result setMaxTessellation(float tessellation) = 0;
    virtual float getLowLodGradient() = 0;
    // 0x80000003 for a negative value.
    virtual ZUtils::Result setLowLodGradient(float gradient) = 0;
    virtual float getLowLodInflection() = 0;
    // 0x80000003 for a negative value.
    virtual ZUtils::Result setLowLodInflection(float inflection) = 0;
    virtual float getLowLodFadeStart() = 0;
    // 0x80000003 for a negative value or one not above the fade end.
    virtual ZUtils::Result setLowLodFadeStart(float start) = 0;
    virtual float getLowLodFadeEnd() = 0;
    // 0x80000003 for a negative value or one not below the fade start.
    virtual ZUtils::Result setLowLodFadeEnd(float end) = 0;
    virtual ZUtils::Result rebuildPlanets() = 0;
    virtual ZUtils::Result rebuildPlanet(Planet* planet) = 0;
    // A clip below level 0 that no chunk server gave (its chunk is drawn from its
    // ancestors meanwhile): the manager asks for it again, the pause doubling as for a
    // level-0 clip, until a server answers; then each planet rebuilds at its next
    // update, so that every chunk drawn that way asks for its own clip again. One clip
    // is asked for at a time; the others given up on meanwhile wait for that rebuild.
    virtual void clipServerFailed(ClipStore* store, const ChunkKey& key) = 0;
    // 0 bilinear, 1 bicubic.
    virtual int32_t getHeightFilter() = 0;
    virtual ZUtils::Result setHeightFilter(int32_t filter) = 0;
    virtual bool getCompressMaps() = 0;
    virtual ZUtils::Result setCompressMaps(bool compress) = 0;
    virtual ZUtils::Result setNavigator(Navigator* navigator) = 0;
    virtual ZUtils::Result getNavigator(Navigator** out) = 0;
    virtual ZUtils::Result getTextureCache(PlanetTextureCache** out) = 0;
    virtual bool getDetailRender() = 0;
    virtual ZUtils::Result setDetailRender(bool render) = 0;
    virtual bool getRoads() = 0;
    virtual ZUtils::Result setRoads(bool roads) = 0;
    virtual ZUtils::Result getShadowCastSetManager(ShadowCastSetManager** out) = 0;
    virtual bool getUpscaleHeightSampleNeighbours() = 0;
    virtual ZUtils::Result setUpscaleHeightSampleNeighbours(bool sample) = 0;
    virtual bool getLodClampEnabled() = 0;
    virtual ZUtils::Result setLodClampEnabled(bool enabled) = 0;
    virtual int32_t getLodClamp() = 0;
    virtual ZUtils::Result setLodClamp(int32_t clamp) = 0;
    virtual bool getExtrudeChunkEdges() = 0;
    virtual ZUtils::Result setExtrudeChunkEdges(bool extrude) = 0;
    virtual ZUtils::Result setApplyNoise(bool apply) = 0;
    virtual bool getApplyNoise() = 0;
    virtual ZUtils::Result setWireframe(bool wireframe) = 0;
    virtual bool getWireframe() = 0;
    virtual ZUtils::Result setDisplayDetailNoiseGradient(bool display) = 0;
    virtual bool getDisplayDetailNoiseGradient() = 0;
    virtual ZUtils::Result setDisplayDetailNoise(bool display) = 0;
    virtual bool getDisplayDetailNoise() = 0;
};

inline constexpr ZUtils::UUID kPlanetManagerClass = ZUtils::UUID::literal("{27F12675-7CB5-11DC-9900-0019D1030FFD}");

// The planet manager's texture cache; null when there is no manager or it has none.
inline ZUtils::Ptr<PlanetTextureCache> managerTextureCache()
{
    ZUtils::Ptr<PlanetTextureCache> cache;
    if (const ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass); manager)
        manager->getTextureCache(cache.put());
    return cache;
}

} // namespace HV
