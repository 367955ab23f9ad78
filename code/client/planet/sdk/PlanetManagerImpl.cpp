// The planet manager: settings, planets, the configured tessellation and the
// "Planet" statistic.
#include "PlanetManagerImpl.h"

#include <algorithm>
#include <mutex>

#include "PlanetLog.h"
#include "TextureMemory.h"
#include "misc/AppServices.h"
#include "planetcreatorbase/ClipTasks.h"
#include "zutils/Log.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr const char* kTessellationName = "Tessellation";
constexpr const char* kSection = "Halvoran2";

PlanetManagerImpl* sInstance = nullptr;
// The handle the first registration makes; released when the library unloads.
ZUtils::Ptr<PlanetManager> sRegistrationHandle;

// Only the two tessellations the settings offer survive a restart.
int32_t configuredTessellation()
{
    ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
    int32_t stored = 0;
    if (settings && settings->getInt(kTessellationName, &stored, kSection) && (stored == 40 || stored == 80))
        return stored;
    return 40;
}

} // namespace

PlanetManagerImpl::PlanetManagerImpl()
    : mTextureCache(kPlanetTextureCacheClass), mShadowCastSetManager(kShadowCastSetManagerClass)
{
    static ZUtils::LogCategory sHalvoran("halvoran");
    mStatistic = ZUtils::make<ZUtils::StatisticImpl>("Planet", sHalvoran.id(), 1, &mStatisticsText);
    mStatistic->setHideWhenEmpty(true);
    mStatsManager = ZUtils::CStatsManager();
    if (mStatsManager)
        mStatsManager->addProvider(this);
    // The planets register with the first manager made; one made while it lives (a
    // test's own) does not take its place, and its end does not unhook it.
    if (!sInstance)
        sInstance = this;
    const int32_t configured = configuredTessellation();
    mShaderParameter = 0.75f;
    setTessellation(configured);
}

PlanetManagerImpl::~PlanetManagerImpl()
{
    if (sInstance == this)
        sInstance = nullptr;
    // The clip asked for again must not outlive the manager it reports to.
    if (mClipServerProbe)
        mClipServerProbe->cancel();
    if (mStatsManager)
        mStatsManager->removeProvider(this);
}

void PlanetManagerImpl::registerPlanet(Planet* planet)
{
    if (!sRegistrationHandle)
        sRegistrationHandle = ZUtils::Ptr<PlanetManager>(kPlanetManagerClass);
    if (!sInstance)
        return;
    if (std::find(sInstance->mPlanets.begin(), sInstance->mPlanets.end(), planet) == sInstance->mPlanets.end())
        sInstance->mPlanets.push_back(planet);
    planet->setTessellation(sInstance->mTessellation);
}

void PlanetManagerImpl::unregisterPlanet(Planet* planet)
{
    if (!sInstance)
        return;
    auto found = std::find(sInstance->mPlanets.begin(), sInstance->mPlanets.end(), planet);
    if (found != sInstance->mPlanets.end())
        sInstance->mPlanets.erase(found);
}

bool PlanetManagerImpl::extrudesChunkEdges()
{
    return sInstance ? sInstance->mExtrudeChunkEdges : true;
}

ZUtils::Result PlanetManagerImpl::getShaderParameter(float* out)
{
    *out = mShaderParameter;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::setTessellation(int32_t tessellation)
{
    // Beyond these the chunk grids' 16-bit indices wrap, and 0 makes no grid.
    tessellation = std::clamp(tessellation, kMinTessellation, kMaxTessellation);
    if (tessellation == mTessellation)
        return ZUtils::kSuccess;
    mTessellation = tessellation;
    for (Planet* planet : mPlanets)
        planet->setTessellation(tessellation);
    ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
    if (settings)
        settings->setInt(kTessellationName, tessellation, kSection);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::setMinimumDistance(float distance)
{
    lodParameters().minimumDistance = distance;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::setMaxTessellation(float tessellation)
{
    lodParameters().maxTessellation = tessellation;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::setLowLodGradient(float gradient)
{
    if (gradient < 0.0f)
        return ZUtils::kInvalidData;
    lodParameters().lowLodGradient = gradient;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::setLowLodInflection(float inflection)
{
    if (inflection < 0.0f)
        return ZUtils::kInvalidData;
    lodParameters().lowLodInflection = inflection;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::setLowLodFadeStart(float start)
{
    if (start < 0.0f || !(start > lodParameters().lowLodFadeEnd))
        return ZUtils::kInvalidData;
    lodParameters().lowLodFadeStart = start;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::setLowLodFadeEnd(float end)
{
    if (end < 0.0f || !(end < lodParameters().lowLodFadeStart))
        return ZUtils::kInvalidData;
    lodParameters().lowLodFadeEnd = end;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::rebuildPlanets()
{
    // A rebuild may register or unregister planets: walk a copy.
    const std::vector<Planet*> planets = mPlanets;
    for (Planet* planet : planets)
        rebuildPlanet(planet);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::rebuildPlanet(Planet* planet)
{
    planet->rebuild();
    if (mTextureCache)
        mTextureCache->forgetPlanet(planet);
    return ZUtils::kSuccess;
}

void PlanetManagerImpl::clipServerFailed(ClipStore* store, const ChunkKey& key)
{
    // One clip at a time is enough to learn that a server answers again: the rebuild
    // that follows asks for every other one. Without a planet nothing is rebuilt.
    std::lock_guard guard(mClipServerLock);
    if (!store || mClipServerProbe || mGivenUpStore || mPlanets.empty())
        return;
    mGivenUpStore = store;
    mGivenUpKey = key;
}

uint32_t PlanetManagerImpl::pollClipServerProbe()
{
    std::lock_guard guard(mClipServerLock);
    // The clip is asked for from the planets' updates, which are what a rebuild needs.
    if (mGivenUpStore && !mClipServerProbe) {
        if (ZUtils::failed(scheduleClipLoadUntilAnswered(mGivenUpStore.get(), mGivenUpKey, mClipServerProbe.put())))
            mClipServerProbe.reset();
        mGivenUpStore.reset();
    }
    if (mClipServerProbe) {
        const ZUtils::Result status = mClipServerProbe->getStatus();
        if (status != kTaskNotFinished) {
            mClipServerProbe.reset();
            // Unless cancelled, the load ends only once a server answered (with the
            // clip or without it) or when no loader could be made at all.
            if (status != kTaskCancelled) {
                ++mClipServerReturns;
                Z_LOG_INFO(kPlanetCategory, "A chunk server answers again; the planets ask for the clips they lacked");
            }
        }
    }
    return mClipServerReturns;
}

uint32_t PlanetManagerImpl::clipServerReturns()
{
    return sInstance ? sInstance->pollClipServerProbe() : 0;
}

ZUtils::Result PlanetManagerImpl::setRebuilding(bool& member, bool value)
{
    if (member == value)
        return ZUtils::kSuccess;
    member = value;
    return rebuildPlanets();
}

ZUtils::Result PlanetManagerImpl::updateStatistics(uint32_t, float)
{
    mStatisticsText = ZUtils::String();
    if (!mPlanets.empty()) {
        const TextureMemoryTotals& totals = textureMemoryTotals();
        mStatisticsText.printf("Video: %u => %s, System: %u => %s", totals.videoCount,
                               formatByteSize(totals.videoBytes).c_str(), totals.systemCount,
                               formatByteSize(totals.systemBytes).c_str());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetManagerImpl::getStatistics(ZUtils::UnknownCollector* collector)
{
    return ZUtils::collectStatistic(collector, mStatistic.get());
}

} // namespace HV
