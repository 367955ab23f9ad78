/*
 * Blends the planet's detail colour over a chunk colour map that the base class has produced.
 * Whether a chunk is modified is settled in the constructor, and start, fetchMore and execute all
 * follow that flag. start holds and requests the maker's sources, fetchMore turns the handles into
 * textures under the same indices, and execute draws once the extrapolator's copy is out of the
 * way. The source index ties these steps together: it selects the handle, the texture and the
 * sampler entry, and sources 0 and 1 also decide the shader variant.
 */
#include "GPUColourModifier.h"

#include "DetailColourParameters.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "planetcreatorbase/GPUPhase.h"
#include "planetcreatorbase/GPUTaskBase.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

// The renderer states the detail pass changes, kept and set back after it.
class BlendingStates {
public:
    // The current values are read here, so the object has to be built before set() runs; restore()
    // puts back what was found at this point.
    explicit BlendingStates(ZDraw::Renderer* renderer) : mRenderer(renderer)
    {
        for (size_t i = 0; i < 5; ++i)
            renderer->getState(kFlags[i], 0, mFlags[i]);
        renderer->getState(ZDraw::StateSourceBlendFactor, 0, mSource);
        renderer->getState(ZDraw::StateDestinationBlendFactor, 0, mDestination);
    }
    // No culling, depth or depth writes; colour written, blended by source alpha.
    void set()
    {
        // The order is that of kFlags: back-face culling, depth write, depth test, colour write,
        // blending. Reordering one array without the other would switch the wrong states.
        const bool flags[5] = {false, false, false, true, true};
        for (size_t i = 0; i < 5; ++i)
            mRenderer->setState(kFlags[i], 0, flags[i]);
        mRenderer->setState(ZDraw::StateSourceBlendFactor, 0, int32_t(6));
        mRenderer->setState(ZDraw::StateDestinationBlendFactor, 0, int32_t(7));
    }
    void restore()
    {
        for (size_t i = 0; i < 5; ++i)
            mRenderer->setState(kFlags[i], 0, mFlags[i]);
        mRenderer->setState(ZDraw::StateSourceBlendFactor, 0, mSource);
        mRenderer->setState(ZDraw::StateDestinationBlendFactor, 0, mDestination);
    }

private:
    static constexpr uint32_t kFlags[5] = {ZDraw::StateCullBackFacing, ZDraw::StateDepthWrite, ZDraw::StateDepthTest,
                                           ZDraw::StateColorWrite, ZDraw::StateBlending};
    ZDraw::Renderer* mRenderer;
    bool mFlags[5] = {};
    int32_t mSource = 0, mDestination = 0;
};

} // namespace

GPUColourModifier::GPUColourModifier(GPUColourModifierMakerImpl* maker, ChunkRuntime* chunk)
    : GPUClipUnpackExtrapolator(maker, chunk), mColourMaker(maker)
{
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    // Decided once per task: a later change of the detail rendering switch does not affect a task
    // that already exists. Without a planet manager the chunk gets the extrapolator's map alone.
    mModify = maker->isChunkModified(mKey) && manager && manager->getDetailRender();
}

const char* GPUColourModifier::phaseName(bool heightMap, bool typeMap)
{
    static const char* const kNames[4] = {
        "up-detail-colour-blended-no-heightmap-no-typemap",
        "up-detail-colour-blended-no-heightmap",
        "up-detail-colour-blended-no-typemap",
        "up-detail-colour-blended",
    };
    // The height map counts 2 and the type map 1, so a chunk with a height map but no type map
    // gets entry 2, "-no-typemap", and one with both gets entry 3.
    return kNames[(heightMap ? 2 : 0) + (typeMap ? 1 : 0)];
}

ZUtils::Result GPUColourModifier::start(TaskContext* context)
{
    ZUtils::Result result = GPUClipUnpackExtrapolator::start(context);
    // An unmodified chunk keeps the base class's result as it is, so no source is requested for
    // it.
    if (ZUtils::failed(result) || !mModify)
        return result;
    for (const auto& [index, source] : mColourMaker->getSources()) {
        // A source for which no handle is held is skipped rather than failing the task; hasSource
        // later treats its index as missing.
        if (!holdSourceHandle(mChunk.get(), index, source, mSourceHandles, mSources))
            continue;
        result = requestSource(context, mSourceHandles[index].get());
        if (ZUtils::failed(result))
            return result;
    }
    // Source index to shader entry. Only indices 0 to 5 have an entry, so a source set under 6 or
    // above is requested and fetched but never bound in drawDetail.
    mSamplerBindings = {{0, kDetailSourceTypeMapEntry}, {1, kDetailSourceHeightMapEntry}, {2, kDetailSource3Entry},
                        {3, kDetailSource4Entry},       {4, kDetailSource5Entry},         {5, kDetailSource6Entry}};
    return kTaskNotFinished;
}

ZUtils::Result GPUColourModifier::fetchMore(TaskContext* context)
{
    if (!mModify)
        return ZUtils::kSuccess;
    // Textures keep the index of their handle, and indices the maker left unused stay as empty
    // slots. hasSource and the sampler bindings rely on this match.
    mSources.resize(mSourceHandles.size());
    for (size_t i = 0; i < mSourceHandles.size(); ++i)
        if (mSourceHandles[i])
            fetchSourceTexture(context, mSourceHandles[i].get(), mSources[i]); // a failed source stays empty
    return ZUtils::kSuccess;
}

ZUtils::Result GPUColourModifier::execute(TaskContext* context)
{
    // The detail pass blends over what the texture already holds, so the scaled copy has to be
    // drawn in an earlier step. While this returns true, the step ends with the result it filled
    // in.
    if (ZUtils::Result result; extrapolateBeforeModifying(context, mModify, result))
        return result;
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (ZUtils::failed(getScreenRenderer(renderer)))
        return ZUtils::kFailure;
    return drawDetail(renderer.get());
}

ZUtils::Result GPUColourModifier::drawDetail(ZDraw::Renderer* renderer)
{
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Result result = getTextureRenderTarget(mResult.get(), target);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<ZRender::ShaderClass> shader;
    getDataCreatorsProfile(profile);
    // The variant has to agree with the samplers bound below: source 1 is the height map and
    // source 0 the type map, passed in the order phaseName expects.
    result = makeProfileShaderClass(phaseName(hasSource(1), hasSource(0)), shader);
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    GPUPhase phase(shader.get(), profile.get(), renderer);
    result = phase.activate();
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    for (const auto& [index, entry] : mSamplerBindings) {
        // A missing source leaves its entry unbound; for sources 0 and 1 the shader variant chosen
        // above already accounts for that.
        if (!hasSource(index))
            continue;
        phase.parameters()->setSampler(entry, 0, nullptr);
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        result = mSources[index]->getDrawSampler(sampler.put());
        if (ZUtils::succeeded(result))
            result = phase.parameters()->setSampler(entry, 0, sampler.get());
        if (ZUtils::failed(result))
            return ZUtils::raiseError(result);
    }
    // Captured before the sprite is drawn, since the callback below changes these states in the
    // middle of the draw.
    BlendingStates states(renderer);
    SpriteStep failed = SpriteStep::kGetTarget;
    result = drawFullTargetSprite(
        renderer, target.get(), phase.parameters(),
        [&] {
            // The planet's detail settings, colour and radius as they are now.
            const DetailColourParameters parameters = DetailColourParameters::of(mPlanet.get());
            const ZUtils::Result set =
                parameters.set(mChunk.get(), hasSource(1) ? mSources[1].get() : nullptr, renderer);
            // The blending states are switched only once the parameters are set, so a parameter
            // failure ends the draw without touching them here.
            if (ZUtils::succeeded(set))
                states.set();
            return set;
        },
        failed);
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    states.restore();
    return ZUtils::kSuccess;
}

ZUtils::Result GPUColourModifierMakerImpl::setSource(uint32_t index, const AssetId& source)
{
    // An index can be set only once: a second call for it fails, keeps the first asset and does
    // not mark the maker as modified.
    if (mSources.count(index))
        return ZUtils::kFailure;
    mSources[index] = source;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result GPUColourModifierMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // The extrapolator's fields and the modify list are coded before the sources; stored data
    // depends on this order.
    ZUtils::Result result = codeModifierFields(codec);
    if (ZUtils::succeeded(result))
        result = codeSources(codec, mSources);
    return result;
}

} // namespace HV
