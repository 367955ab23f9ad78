// The planet's fractal height maps: one per texture group, made by a height generator
// on the threaded scheduler from copies of the planes and of the faces that hold the
// group's square. The finished map is the task's result and is taken into the planet by the next request, on the
// planet's own task, so the planet's maps, tasks and planes are never touched from a
// runner thread.
#include <algorithm>

#include "CoherentNoiseGeneratorImpl.h"
#include "HeightGenerator.h"
#include "PlanetImpl.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetTextureCache.h"
#include "task/Scheduler.h"
#include "zutils/LogSite.h"

namespace HV {

ZUtils::Result PlanetImpl::getFractalHeightMap(ChunkRuntime* runtime, ZImageTools::Image** map, TaskHandle** task)
{
    const ChunkKey key = runtime->getKey();
    if (key.group >= getGroupCount())
        return ZUtils::raiseError(ZUtils::kFailure);
    if (key.level != 0)
        return ZUtils::kFailure;
    if (mFractalMaps.size() <= key.group) {
        mFractalMaps.resize(getGroupCount());
        mFractalTasks.resize(getGroupCount());
    }

    if (ZUtils::Ptr<TaskHandle>& pending = mFractalTasks[key.group]) {
        const ZUtils::Result status = collectFractalHeightMap(key.group);
        if (status == kTaskNotFinished) {
            *task = pending.get();
            (*task)->addRef();
            return ZUtils::kWorkNotFinished;
        }
        if (ZUtils::failed(status))
            return status;
    }

    if (ZImageTools::Image* kept = mFractalMaps[key.group].get())
        return ZUtils::handOut(kept, map);

    const ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatR16);
    auto maker = ZUtils::make<HeightGenerator>(this, getFractalPlanes(), kFractalMapSize, kFractalMapSize, format.get(),
                                               runtime, &CoherentNoiseGeneratorImpl::evaluate);
    ZUtils::Result result = maker->prepareImage();
    if (ZUtils::failed(result))
        return result;
    // A process-wide singleton, kept by its library once made.
    const ZUtils::Ptr<Scheduler> scheduler(kThreadedSchedulerClass);
    if (!scheduler)
        return ZUtils::kFailure;
    result = scheduler->schedule(maker.get(), mFractalTasks[key.group].put());
    if (ZUtils::failed(result))
        return result;
    return ZUtils::handOut(mFractalTasks[key.group], task);
}

ZUtils::Result PlanetImpl::collectFractalHeightMap(uint32_t group)
{
    ZUtils::Ptr<TaskHandle>& pending = mFractalTasks[group];
    const ZUtils::Result status = pending->getStatus();
    if (status == kTaskNotFinished)
        return status;
    ZUtils::Ptr<ZUtils::Unknown> result;
    ZUtils::Ptr<ZImageTools::Image> made;
    if (ZUtils::succeeded(status) && ZUtils::succeeded(pending->getResult(result.put())) && result)
        made.query(result.get());
    pending = nullptr;
    if (!made)
        return ZUtils::failed(status) ? status : ZUtils::kFailure;
    storeFractalHeightMap(group, made.get());
    return ZUtils::kSuccess;
}

void PlanetImpl::storeFractalHeightMap(uint32_t group, ZImageTools::Image* map)
{
    if (mFractalMaps.size() <= group) {
        mFractalMaps.resize(std::max(group + 1, getGroupCount()));
        mFractalTasks.resize(mFractalMaps.size());
    }
    mFractalMaps[group] = map;
    mFractalTasks[group] = nullptr;
    if (std::all_of(mFractalMaps.begin(), mFractalMaps.end(), [](const auto& kept) { return bool(kept); }))
        std::vector<ZMath::Vec4f>().swap(mFractalPlanes);
}

ZUtils::Result PlanetImpl::resetFractalHeight()
{
    for (uint32_t group = 0; group < mFractalTasks.size(); ++group)
        if (mFractalTasks[group])
            collectFractalHeightMap(group);
    if (std::any_of(mFractalTasks.begin(), mFractalTasks.end(), [](const auto& task) { return bool(task); }))
        return ZUtils::kFailure;
    for (ZUtils::Ptr<ZImageTools::Image>& map : mFractalMaps)
        map = nullptr;
    std::vector<ZMath::Vec4f>().swap(mFractalPlanes);
    if (const ZUtils::Ptr<PlanetTextureCache> cache = managerTextureCache())
        cache->forgetPlanet(this);
    return ZUtils::kSuccess;
}

} // namespace HV
