/*
 * Makes a chunk's map of one data type, by unpacking the chunk's own clip or by drawing an
 * enlarged part of an ancestor's map into a new texture. start picks the way and schedules the
 * tasks, and prepare collects their textures and can still turn to the ancestor when the own clip
 * fails. execute draws on the ancestor's way only, and onFinished hands the texture over.
 * mExtrapolate carries the choice between the steps, and mResult holds either the unpacked map or
 * the destination. On the ancestor's way mResult, mAncestorTexture and mSourceRect must be set
 * before execute runs.
 */
#include "GPUClipUnpackExtrapolator.h"

#include "ClipAvailability.h"
#include "MakerFields.h"
#include "PlanetLog.h"
#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/PlanetManager.h"
#include "planetcreatorbase/ClipTasks.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace HV {

GPUClipUnpackExtrapolator::GPUClipUnpackExtrapolator(ExtrapolatorSettings* maker, ChunkRuntime* chunk)
    : mMaker(maker), mChunk(chunk), mMakerObject(maker->getMakerObject())
{
    // A null chunk is accepted here and leaves mPlanet empty; start then answers kFailure before
    // the key is used.
    if (chunk) {
        mKey = chunk->getKey();
        chunk->getPlanet(mPlanet.put());
    }
}

PlanetTextureCache* GPUClipUnpackExtrapolator::textureCache()
{
    // Looked up on first use and kept. A null answer is asked for again on the next call, so
    // callers test the pointer each time.
    if (!mCache)
        mCache = managerTextureCache();
    return mCache.get();
}

ZUtils::Result GPUClipUnpackExtrapolator::start(TaskContext* context)
{
    ClipStore* store = mMaker->getStore();
    if (!store || !mChunk)
        return ZUtils::kFailure;
    ZUtils::Ptr<PlanetFirstExtrapolatedMap> extrapolated;
    if (mPlanet)
        mPlanet->getFirstExtrapolatedMap(extrapolated.put());
    const uint32_t type = mMaker->getDataType();
    // The map answers 0 when the chunk or an ancestor is recorded.
    if (extrapolated && extrapolated->find(type, mKey) == ZUtils::kSuccess) {
        mExtrapolate = true;
        return kTaskNotFinished;
    }
    if (clipPresence(mKey) == ClipPresence::kAbsent) {
        mExtrapolate = true;
        // The record makes the find above succeed for this chunk and its descendants, which then
        // skip the clip check.
        if (extrapolated)
            extrapolated->record(type, mKey);
        return kTaskNotFinished;
    }
    // Present, or the server could not say: the load decides, and a failed one turns
    // to extrapolation without recording the chunk.
    beforeOwnClip(extrapolated.get());
    ZUtils::Result result = scheduleClipLoad(store, mKey, mOwnLoad.put());
    if (ZUtils::succeeded(result))
        result = scheduleClipUnpackAfterLoad(mOwnLoad.get(), mMaker->getFormat(), mMaker->getTextureClass(),
                                             mPlanet.get(), mKey, 1, mOwnUnpack.put());
    if (ZUtils::failed(result))
        return result;
    return waitFor(context, mOwnUnpack.get());
}

ZUtils::Result GPUClipUnpackExtrapolator::prepare(TaskContext* context)
{
    ZUtils::Result result = ZUtils::kFailure;
    // Once mResult is set, by the unpack or by createDestination, later calls skip both fetching
    // blocks and reach createDestination, which answers kSuccess at once.
    if (mOwnUnpack && !mResult) {
        result = fetchTaskResult(context, mOwnUnpack.get(), mResult);
        if (result == kTaskNotFinished)
            return result;
    }
    if (!mResult && (!mOwnUnpack || ZUtils::failed(result))) {
        // Dropping the failed tasks keeps later calls on the ancestor's way: with mOwnUnpack
        // empty, the condition above holds until mResult is set.
        mOwnLoad.reset();
        mOwnUnpack.reset();
        mExtrapolate = true;
        result = setUpSource(context);
        if (ZUtils::failed(result))
            return result;
        if (mAncestorUnpack && !mAncestorTexture) {
            result = fetchTaskResult(context, mAncestorUnpack.get(), mAncestorTexture);
            if (ZUtils::failed(result))
                return result;
        }
        // mAncestorShared is also set when the texture came out of the cache, so a map is stored
        // once at most and a cached one is not stored again.
        if (mAncestorTexture && !mAncestorShared && mPlanet && textureCache()) {
            textureCache()->store(mPlanet.get(), ancestorCacheType(), mAncestorKey, mAncestorTexture.get());
            mAncestorShared = true;
        }
    }
    // Runs for own and extrapolated maps alike, and before isWaiting is read, so a wait that an
    // override adds here holds the task back too.
    result = fetchMore(context);
    if (ZUtils::failed(result))
        return result;
    if (context->isWaiting())
        return kTaskNotFinished;
    return createDestination();
}

ClipPresence GPUClipUnpackExtrapolator::clipPresence(const ChunkKey& key)
{
    return findChunkClip(mMaker->getStore()->getNameFormat(), key);
}

void GPUClipUnpackExtrapolator::beforeOwnClip(PlanetFirstExtrapolatedMap*) {}

uint32_t GPUClipUnpackExtrapolator::ancestorCacheType()
{
    return mMaker->getDataType();
}

ZUtils::Result GPUClipUnpackExtrapolator::fetchMore(TaskContext*)
{
    return ZUtils::kSuccess;
}

const char* GPUClipUnpackExtrapolator::copyShaderName()
{
    return shaderName(mMaker->getDataType());
}

ZUtils::Result GPUClipUnpackExtrapolator::setUpSource(TaskContext* context)
{
    // prepare comes here in every step of the ancestor's way; a scheduled unpack or a texture
    // means that the source is already chosen.
    if (mAncestorUnpack || mAncestorTexture)
        return ZUtils::kSuccess;
    ZUtils::Ptr<PlanetFirstExtrapolatedMap> extrapolated;
    if (mPlanet)
        mPlanet->getFirstExtrapolatedMap(extrapolated.put());
    // Level 0 has no ancestor to scale up, so the task fails there when its own clip cannot be
    // had.
    if (mKey.level == 0 || !findOwnClipAncestor(mMaker->getStore()->getNameFormat(), extrapolated.get(),
                                                mMaker->getDataType(), mKey, false, mAncestorKey, mSourceRect))
        return ZUtils::raiseError(ZUtils::kFailure);
    if (mPlanet && textureCache() &&
        ZUtils::succeeded(
            textureCache()->find(mPlanet.get(), mMaker->getDataType(), mAncestorKey, mAncestorTexture.put()))) {
        mAncestorShared = true;
        return ZUtils::kSuccess;
    }
    // prepare fetches the unpacked map only while this pointer is empty, so nothing from the
    // unsuccessful lookup may stay in it.
    mAncestorTexture.reset();
    ZUtils::Result result = scheduleClipLoad(mMaker->getStore(), mAncestorKey, mAncestorLoad.put());
    if (ZUtils::succeeded(result))
        result = scheduleClipUnpackAfterLoad(mAncestorLoad.get(), mMaker->getFormat(), mMaker->getTextureClass(),
                                             mPlanet.get(), mAncestorKey, 3, mAncestorUnpack.put());
    if (ZUtils::failed(result))
        return result;
    result = waitFor(context, mAncestorUnpack.get());
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result GPUClipUnpackExtrapolator::createDestination()
{
    if (mResult)
        return ZUtils::kSuccess;
    if (!mAncestorTexture)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Ptr<Texture> result(mMaker->getTextureClass());
    if (!result) {
        Z_LOG_ERROR(kPlanetCategory, "Failed to create destination texture");
        return ZUtils::kFailure;
    }
    // The destination has the ancestor's full size although only a part is drawn: a part 0.25 wide
    // of a 256-texel map covers 64 texels and is stretched over 256.
    const auto [width, height] = mAncestorTexture->getSize();
    const ZUtils::Result made = result->initialise(width, height, mMaker->getFormat());
    if (ZUtils::failed(made))
        return made;
    result->setChunkKey(mKey);
    result->setFlags(mAncestorTexture->getFlags() | 4);
    // Set last, so a failed initialise leaves mResult empty. This call answers kTaskNotFinished,
    // and the next one finds mResult and answers kSuccess.
    mResult = result;
    return kTaskNotFinished;
}

const char* GPUClipUnpackExtrapolator::shaderName(uint32_t dataType)
{
    switch (dataType) {
    case 0:
        return "up-scaled-copy";
    case 1:
        return "up-procedural";
    default:
        return nullptr;
    }
}

ZMath::Matrix4f GPUClipUnpackExtrapolator::sourceMatrix(const float rect[4])
{
    // Works on row vectors, with the scale on the diagonal and the offset in the last row. For the
    // rectangle (0.5, 0.25, 0.75, 0.5) the point (0, 0) goes to (0.5, 0.25) and (1, 1) goes to
    // (0.75, 0.5).
    return ZMath::Matrix4f(ZMath::Vec4f(rect[2] - rect[0], 0.0f, 0.0f, 0.0f),
                           ZMath::Vec4f(0.0f, rect[3] - rect[1], 0.0f, 0.0f), ZMath::Vec4f(0.0f, 0.0f, 1.0f, 0.0f),
                           ZMath::Vec4f(rect[0], rect[1], 0.0f, 1.0f));
}

bool GPUClipUnpackExtrapolator::extrapolateBeforeModifying(TaskContext* context, bool modify, ZUtils::Result& result)
{
    result = ZUtils::kSuccess;
    // Without a copy to make, the answer depends on `modify` alone: false tells the caller to run
    // its pass now, true that the step is complete with kSuccess.
    if (!mExtrapolate)
        return !modify;
    // The qualified name bypasses virtual dispatch, so an overriding execute that calls this
    // method is not entered again.
    result = GPUClipUnpackExtrapolator::execute(context);
    if (ZUtils::succeeded(result)) {
        // Cleared after a successful copy only. The next step then gets past the test above and
        // the caller's pass runs on the finished copy.
        mExtrapolate = false;
        result = modify ? kTaskNotFinished : ZUtils::kSuccess;
    }
    return true;
}

ZUtils::Result GPUClipUnpackExtrapolator::execute(TaskContext*)
{
    if (!mExtrapolate)
        return ZUtils::kSuccess;
    const char* name = copyShaderName();
    if (!name)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (ZUtils::failed(getScreenRenderer(renderer)))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Result result = getTextureRenderTarget(mResult.get(), target);
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<ZRender::ShaderClass> shader;
    if (ZUtils::succeeded(result)) {
        getDataCreatorsProfile(profile);
        result = makeProfileShaderClass(name, shader);
    }
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    GPUPhase phase(shader.get(), profile.get(), renderer.get());
    result = phase.activate();
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    SpriteStep failed = SpriteStep::kGetTarget;
    result = drawFullTargetSprite(
        renderer.get(), target.get(), phase.parameters(),
        [&] {
            // The matrix narrows the sprite's unit square to the chunk's part of the ancestor's
            // map, while the sprite itself fills the whole destination.
            renderer->setState(ZDraw::StateUserMatrix, 0, sourceMatrix(mSourceRect));
            ZUtils::Ptr<ZDraw::Sampler> source;
            mAncestorTexture->getDrawSampler(source.put());
            phase.parameters()->setSampler(kPlanetScaledCopySourceEntry, 0, source.get());
            return ZUtils::kSuccess;
        },
        failed);
    return ZUtils::failed(result) ? ZUtils::raiseError(result) : ZUtils::kSuccess;
}

void GPUClipUnpackExtrapolator::onFinished(TaskContext* context, ZUtils::Result result)
{
    if (ZUtils::succeeded(result))
        context->setResult(mResult.get());
}

} // namespace HV
