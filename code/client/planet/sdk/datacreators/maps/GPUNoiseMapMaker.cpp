/*
 * Draws a chunk's noise map and keeps the settings that the drawing uses. The task picks one of
 * two modes in its constructor: an empty mSources means noise alone, one entry means the parent's
 * map enlarged. The shader name, the target preparation and the finishing step all branch on that
 * list. The task takes its noise textures from the maker when it is made, but reads the octaves
 * and the maximum level from the maker while it runs. A height range computed for the level 0
 * height-noise map is handed down from parent to child by prepareTargets.
 */
#include "GPUNoiseMapMaker.h"

#include "StoredLinks.h"
#include "planet/FieldSetters.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetTextureCache.h"
#include "zio/StoredVersion.h"

namespace HV {

GPUNoiseMapMakerTask::GPUNoiseMapMakerTask(GPUNoiseMapMakerImpl* maker, ChunkRuntime* chunk)
    : GPUTaskBase(chunk), mMaker(maker), mPermutation(maker->getPermutationTexture()),
      mGradient(maker->getGradientTexture())
{
    setUpDestination(maker->getGPU(), maker->getDestinationName(), maker->getDestinationCategory());
    // The parent's map is the one source, and only above level 0.
    mSourceHandles.clear();
    mSources.clear();
    const ChunkKey key = chunk ? chunk->getKey() : ChunkKey{};
    // Returning here leaves mSources empty, which later selects the generate shader.
    if (!chunk || key.level == 0)
        return;
    // The level is at least 1 here, so the subtraction cannot wrap. Halving x and y finds the
    // parent: level 3, x 5, y 2 gives level 2, x 2, y 1.
    const ChunkKey parent{key.group, key.level - 1, key.x >> 1, key.y >> 1};
    mSamplerBindings[0] = kDetailSource3Entry;
    // The slot is made before the map is looked up. If the lookups below fail it stays null, and
    // prepareTargets then fails instead of drawing level 0 noise for a finer chunk.
    mSources.resize(1);
    ZUtils::Ptr<Planet> planet;
    chunk->getPlanet(planet.put());
    if (!planet)
        return;
    const ZUtils::Ptr<PlanetTextureCache> cache = managerTextureCache();
    // A cached map goes straight into slot 0, so no asset handle is requested for it.
    if (cache && cache->find(planet.get(), maker->getDestinationName(), parent, mSources[0].put()) == ZUtils::kSuccess)
        return;
    ZUtils::Ptr<ChunkRuntime> parentChunk;
    if (ZUtils::failed(planet->getChunkRuntime(parent, parentChunk.put())) || !parentChunk)
        return;
    mSourceHandles.resize(1);
    parentChunk->getAsset(maker->getDestinationCategory(), maker->getDestinationName(), mSourceHandles[0].put());
}

ZMath::Vec4f GPUNoiseMapMakerTask::parentRect(const ChunkKey& key)
{
    // The low bits that the parent's shift drops tell which half the chunk covers on each axis: x
    // 5, y 2 gives (0.5, 0, 0.5, 0.5), the right half of the first row.
    return ZMath::Vec4f(key.x & 1 ? 0.5f : 0.0f, key.y & 1 ? 0.5f : 0.0f, 0.5f, 0.5f);
}

const char* GPUNoiseMapMakerTask::getShaderName()
{
    static const char* const kGenerate[] = {"up-generate-noisemap-1", "up-generate-noisemap-2",
                                            "up-generate-noisemap-3", "up-generate-noisemap-4"};
    static const char* const kExtrapolate[] = {"up-extrapolate-noisemap-1", "up-extrapolate-noisemap-2",
                                               "up-extrapolate-noisemap-3", "up-extrapolate-noisemap-4"};
    if (!mFormat)
        return nullptr;
    const uint32_t layout = mFormat->getLayoutIndex();
    // Both tables have four entries, so a larger index must not reach them. Layout 2 with a parent
    // source gives "up-extrapolate-noisemap-3".
    if (layout > 3)
        return nullptr;
    return mSources.empty() ? kGenerate[layout] : kExtrapolate[layout];
}

ZUtils::Result GPUNoiseMapMakerTask::prepare(TaskContext* context)
{
    // The maximum level itself is still drawn: with a maximum of 5, level 5 goes on and level 6
    // fails.
    if (mMaker->getMaxLevel() < mChunk->getKey().level)
        return ZUtils::kFailure;
    return GPUTaskBase::prepare(context);
}

ZUtils::Result GPUNoiseMapMakerTask::prepareTargets()
{
    // In generate mode there is no parent to require and no range to pass on.
    if (mSources.empty())
        return GPUTaskBase::prepareTargets();
    if (!mSources[0])
        return ZUtils::kFailure;
    const ZUtils::Result result = GPUTaskBase::prepareTargets();
    if (ZUtils::failed(result))
        return result;
    // The range is passed after the base call has succeeded, because it needs a destination to go
    // to.
    passHeightRange(mSources[0].get(), mDestination.get());
    return result;
}

ZUtils::Result GPUNoiseMapMakerTask::setShaderParameters(ZDraw::Shader* parameters, ZDraw::Renderer* renderer)
{
    if (!mPermutation || !mGradient)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::Sampler> permutation, gradient;
    // The gradient texture is fetched only if the permutation texture was, so one result covers
    // both and nothing is bound after a failure.
    ZUtils::Result result = mPermutation->getDrawTexture(renderer, nullptr, permutation.put());
    if (ZUtils::succeeded(result))
        result = mGradient->getDrawTexture(renderer, nullptr, gradient.put());
    if (ZUtils::failed(result))
        return result;
    parameters->setSampler(kPlanetNoisePermutationEntry, 0, permutation.get());
    parameters->setSampler(kPlanetNoiseGradientEntry, 0, gradient.get());
    const ChunkKey key = mChunk->getKey();
    renderer->setState(kPlanetNoiseLevelState, 0, int32_t(key.level));
    renderer->setState(kPlanetNoiseDetailFrequencyState, 0, mMaker->detailFrequencies());
    renderer->setState(kPlanetNoiseDetailAmplitudeState, 0, mMaker->detailAmplitudes());
    renderer->setState(kPlanetNoiseDetailScaleState, 0, mMaker->detailScales());
    renderer->setState(kPlanetNoiseFrequencyState, 0, mMaker->frequencies());
    renderer->setState(kPlanetNoiseAmplitudeState, 0, mMaker->amplitudes());
    // Set in both modes, although a level 0 chunk has no parent.
    renderer->setState(kPlanetNoiseParentRectState, 0, parentRect(key));
    return setDirectionMatrices(mChunk.get(), renderer);
}

void GPUNoiseMapMakerTask::onFinished(TaskContext* context, ZUtils::Result result)
{
    // Restricted to the height-noise map in generate mode; a finer map already got its parent's
    // range in prepareTargets.
    if (result == ZUtils::kSuccess && mDestination && mMaker->getDestinationName() == kHeightNoiseMapKey &&
        mSources.empty()) {
        ZUtils::Ptr<Planet> planet;
        mChunk->getPlanet(planet.put());
        float minimum = 0.0f, maximum = 0.0f;
        if (planet && ZUtils::succeeded(planet->getDisplacementRange(&minimum, &maximum))) {
            const double radius = planet->getRadius();
            // Subtracting the radius turns distances from the planet's centre into heights, which
            // are stored as whole thousandths, cut toward zero. With a radius of 6371000, a
            // minimum of 6370000 becomes -1000000. The arithmetic is in double because a float of
            // that size has steps of half a unit.
            mDestination->setHeightRange(int64_t((double(minimum) - radius) * 1000.0),
                                         int64_t((double(maximum) - radius) * 1000.0));
        }
    }
    // The base is called on each path, after a failure too.
    GPUTaskBase::onFinished(context, result);
}

void GPUNoiseMapMakerImpl::modified()
{
    markModified(static_cast<GPUNoiseMapMakerAsset*>(this));
}

ZUtils::Result GPUNoiseMapMakerImpl::setOctave(ZMath::Vec4f& octaves, float value, uint32_t octave)
{
    if (octave >= kOctaves)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // Storing an equal value does not mark the maker modified. A NaN differs from itself, so
    // setting one marks it each time.
    if (octaves[int(octave)] != value) {
        octaves[int(octave)] = value;
        modified();
    }
    return ZUtils::kSuccess;
}

float GPUNoiseMapMakerImpl::getOctave(const ZMath::Vec4f& octaves, uint32_t octave)
{
    if (octave >= kOctaves) {
        ZUtils::raiseError(ZUtils::kInvalidData);
        // Zero can also be a stored octave value, so only the raised error tells a bad index
        // apart.
        return 0.0f;
    }
    return octaves[int(octave)];
}

ZUtils::Result GPUNoiseMapMakerImpl::setDestination(uint32_t name, uint32_t category, uint32_t width, uint32_t height,
                                                    ZImageTools::PixelFormat* format)
{
    // Formats are compared by pointer, so another object describing the same format counts as a
    // change.
    if (name == mName && category == mCategory && width == mGPU.width && height == mGPU.height &&
        format == mGPU.format.get())
        return ZUtils::kSuccess;
    mName = name;
    mCategory = category;
    mGPU.width = width;
    mGPU.height = height;
    mGPU.format = format;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result GPUNoiseMapMakerImpl::setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient)
{
    if (mNoise.set(permutation, gradient))
        modified();
    return ZUtils::kSuccess;
}

ZUtils::Result GPUNoiseMapMakerImpl::setMaxLevel(uint32_t level)
{
    return storeChanged(mMaxLevel, level, [this] { modified(); });
}

ZUtils::Result GPUNoiseMapMakerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result = mGPU.code(codec, mName, mCategory);
    if (ZUtils::succeeded(result))
        result = mNoise.code(codec);
    const std::pair<const char*, ZMath::Vec4f*> octaves[] = {{"amplitude", &mAmplitude},
                                                             {"frequency", &mFrequency},
                                                             {"detailamplitude", &mDetailAmplitude},
                                                             {"detailfrequency", &mDetailFrequency},
                                                             {"detailScale", &mDetailScale}};
    // The table's order is the order in which the fields are coded. After a failure the remaining
    // passes do nothing and the first error is returned.
    for (const auto& [name, value] : octaves)
        if (ZUtils::succeeded(result))
            result = codec->codeVec4f(name, value);
    // Data stored before version 2 has no such field, so mMaxLevel keeps its value, 1024 in a new
    // maker.
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeUInt32("maxLevel", &mMaxLevel);
    return result;
}

} // namespace HV
