// The planet manager (a singleton): the settings shared by every planet, the live
// planets, and the shared texture cache, shadow-cast-set manager and navigator.
// Settings are plain values read without a lock (the chunk tasks read them too).
#pragma once

#include <stdint.h>

#include <mutex>
#include <vector>

#include "LodParameters.h"
#include "planet/ChunkKey.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetParts.h"
#include "task/Task.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"
#include "zutils/Statistics.h"
#include "zutils/String.h"

namespace HV {

class PlanetManagerImpl final : public ZUtils::Implement<PlanetManager, ZUtils::StatsProvider> {
public:
    PlanetManagerImpl();
    ~PlanetManagerImpl() override;

    // Called by each planet as it is made and destroyed. The first registration makes
    // the manager, kept until the library unloads.
    static void registerPlanet(Planet* planet);
    static void unregisterPlanet(Planet* planet);
    // The manager's edge-extrusion setting, on while there is no manager.
    static bool extrudesChunkEdges();

    ZUtils::Result setShaderParameter(float value) override { return ZUtils::setMember(mShaderParameter, value); }
    ZUtils::Result getShaderParameter(float* out) override;
    int32_t getTessellation() override { return mTessellation; }
    ZUtils::Result setTessellation(int32_t tessellation) override;
    float getMapScale() override { return mMapScale; }
    ZUtils::Result setMapScale(float scale) override { return ZUtils::setMember(mMapScale, scale); }
    float getMinimumDistance() override { return lodParameters().minimumDistance; }
    ZUtils::Result setMinimumDistance(float distance) override;
    float getMaxTessellation() override { return lodParameters().maxTessellation; }
    ZUtils::Result setMaxTessellation(float tessellation) override;
    float getLowLodGradient() override { return lodParameters().lowLodGradient; }
    ZUtils::Result setLowLodGradient(float gradient) override;
    float getLowLodInflection() override { return lodParameters().lowLodInflection; }
    ZUtils::Result setLowLodInflection(float inflection) override;
    float getLowLodFadeStart() override { return lodParameters().lowLodFadeStart; }
    ZUtils::Result setLowLodFadeStart(float start) override;
    float getLowLodFadeEnd() override { return lodParameters().lowLodFadeEnd; }
    ZUtils::Result setLowLodFadeEnd(float end) override;
    ZUtils::Result rebuildPlanets() override;
    ZUtils::Result rebuildPlanet(Planet* planet) override;
    void clipServerFailed(ClipStore* store, const ChunkKey& key) override;
    // How many times a chunk server answered again after a clip given up on; a planet
    // that saw fewer rebuilds. Called by each planet's update: starts the load of a
    // clip given up on and polls it (0 without a manager).
    static uint32_t clipServerReturns();
    int32_t getHeightFilter() override { return mHeightFilter; }
    ZUtils::Result setHeightFilter(int32_t filter) override { return ZUtils::setMember(mHeightFilter, filter); }
    bool getCompressMaps() override { return mCompressMaps; }
    ZUtils::Result setCompressMaps(bool compress) override { return setRebuilding(mCompressMaps, compress); }
    ZUtils::Result setNavigator(Navigator* navigator) override { return ZUtils::setMember(mNavigator, navigator); }
    ZUtils::Result getNavigator(Navigator** out) override { return ZUtils::handOut(mNavigator, out); }
    ZUtils::Result getTextureCache(PlanetTextureCache** out) override { return ZUtils::handOut(mTextureCache, out); }
    bool getDetailRender() override { return mDetailRender; }
    ZUtils::Result setDetailRender(bool render) override { return setRebuilding(mDetailRender, render); }
    bool getRoads() override { return mRoads; }
    ZUtils::Result setRoads(bool roads) override { return setRebuilding(mRoads, roads); }
    ZUtils::Result getShadowCastSetManager(ShadowCastSetManager** out) override
    {
        return ZUtils::handOut(mShadowCastSetManager, out);
    }
    bool getUpscaleHeightSampleNeighbours() override { return mUpscaleSampleNeighbours; }
    ZUtils::Result setUpscaleHeightSampleNeighbours(bool sample) override
    {
        return setRebuilding(mUpscaleSampleNeighbours, sample);
    }
    bool getLodClampEnabled() override { return mLodClampEnabled; }
    ZUtils::Result setLodClampEnabled(bool enabled) override { return store(mLodClampEnabled, enabled); }
    int32_t getLodClamp() override { return mLodClamp; }
    ZUtils::Result setLodClamp(int32_t clamp) override { return store(mLodClamp, clamp); }
    bool getExtrudeChunkEdges() override { return mExtrudeChunkEdges; }
    ZUtils::Result setExtrudeChunkEdges(bool extrude) override { return setRebuilding(mExtrudeChunkEdges, extrude); }
    ZUtils::Result setApplyNoise(bool apply) override { return store(mApplyNoise, apply); }
    bool getApplyNoise() override { return mApplyNoise; }
    ZUtils::Result setWireframe(bool wireframe) override { return store(mWireframe, wireframe); }
    bool getWireframe() override { return mWireframe; }
    ZUtils::Result setDisplayDetailNoiseGradient(bool display) override
    {
        return store(mDisplayDetailNoiseGradient, display);
    }
    bool getDisplayDetailNoiseGradient() override { return mDisplayDetailNoiseGradient; }
    ZUtils::Result setDisplayDetailNoise(bool display) override { return store(mDisplayDetailNoise, display); }
    bool getDisplayDetailNoise() override { return mDisplayDetailNoise; }

    // StatsProvider: the "Planet" statistic, listed while planets are registered.
    ZUtils::Result updateStatistics(uint32_t frames, float seconds) override;
    ZUtils::Result getStatistics(ZUtils::UnknownCollector* collector) override;

private:
    template <class T>
    ZUtils::Result store(T& member, T value)
    {
        member = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setRebuilding(bool& member, bool value);
    uint32_t pollClipServerProbe();

    std::vector<Planet*> mPlanets;
    int32_t mTessellation = 40;
    float mMapScale = 0.5f;
    ZUtils::String mStatisticsText;
    int32_t mHeightFilter = 1;
    bool mLodClampEnabled = false;
    int32_t mLodClamp = 1;
    float mShaderParameter = 0.75f;
    bool mCompressMaps = true;
    bool mExtrudeChunkEdges = true;
    bool mApplyNoise = true;
    bool mWireframe = false;
    bool mDisplayDetailNoiseGradient = false;
    bool mDisplayDetailNoise = false;
    bool mDetailRender = true;
    bool mRoads = false;
    bool mUpscaleSampleNeighbours = true;
    ZUtils::Ptr<Navigator> mNavigator;
    ZUtils::Ptr<PlanetTextureCache> mTextureCache;
    ZUtils::Ptr<ShadowCastSetManager> mShadowCastSetManager;
    ZUtils::Ptr<ZUtils::StatisticImpl> mStatistic;
    ZUtils::Ptr<ZUtils::StatsManager> mStatsManager;
    // A clip given up on (its store and key) until a planet's update asks for it; then
    // its load, asked for until a chunk server answers. The loads tell of clips they
    // give up on from the scheduler's tasks.
    std::mutex mClipServerLock;
    ZUtils::Ptr<ClipStore> mGivenUpStore;
    ChunkKey mGivenUpKey;
    ZUtils::Ptr<TaskHandle> mClipServerProbe;
    uint32_t mClipServerReturns = 0;
};

} // namespace HV
