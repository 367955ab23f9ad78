/*
 * Makes a chunk's texture from other textures of the chunk, by drawing with a shader or by working
 * on locked images. Setup takes handles for the sources, prepare turns them into textures and
 * creates the destination, execute runs the chosen path, and onFinished publishes the texture and
 * releases everything. Handles, textures and locked images sit in parallel vectors under the same
 * source index, which also selects the sampler binding. An empty entry means that source is
 * absent, and the steps skip it.
 */
#include "planetcreatorbase/GPUTaskBase.h"

#include "planetcreatorbase/GPUPhase.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The bases log in the planet library's category, whichever library they are built into.
constexpr const char* kPlanetCategory = "planet";

} // namespace

bool holdSourceHandle(ChunkRuntime* chunk, uint32_t index, const AssetId& source,
                      std::vector<ZUtils::Ptr<AssetHandle>>& handles, std::vector<ZUtils::Ptr<Texture>>& textures)
{
    // Both vectors grow together so that one index fits either. Index 3 on empty vectors gives
    // four entries, with 0 to 2 left null.
    if (handles.size() <= index) {
        handles.resize(index + 1);
        textures.resize(index + 1);
    }
    ZUtils::Ptr<AssetHandle> handle;
    if (chunk)
        chunk->getAsset(source.category, source.name, handle.put());
    if (!handle) {
        Z_LOG_WARNING(kPlanetCategory, "Could not get data handle for source");
        ZUtils::raiseError(ZUtils::kFailure);
        return false;
    }
    handles[index] = handle;
    return true;
}

// Success is reported as kTaskNotFinished, since the work is still to come. The first source
// without a handle stops the setup.
ZUtils::Result GPUTaskBase::setUpDestination(const GPUMakerBase& maker, uint32_t name, uint32_t category)
{
    mFormat = maker.format;
    mWidth = maker.width;
    mHeight = maker.height;
    mDestinationName = name;
    mDestinationCategory = category;
    for (const auto& [index, source] : maker.sources)
        if (!holdSourceHandle(mChunk.get(), index, source, mSourceHandles, mSources))
            return ZUtils::kFailure;
    return kTaskNotFinished;
}

ZUtils::Result GPUTaskBase::prepare(TaskContext* context)
{
    // The destination doubles as the sign that preparation is done: prepareTargets answers
    // kTaskNotFinished, and the next call ends the stage here.
    if (mDestination)
        return ZUtils::kSuccess;
    if (mSources.size() < mSourceHandles.size())
        mSources.resize(mSourceHandles.size());
    for (size_t i = 0; i < mSourceHandles.size(); ++i)
        if (mSourceHandles[i])
            fetchSourceTexture(context, mSourceHandles[i].get(), mSources[i]); // a failed source stays empty
    // Targets are chosen only when no fetch is pending, because size, format and the choice of
    // path depend on which sources arrived. Until then each run goes through all the handles
    // again.
    if (context->isWaiting())
        return kTaskNotFinished;
    return prepareTargets();
}

ZUtils::Result GPUTaskBase::prepareTargets()
{
    // Missing values come from the first source present. Width and height are replaced as a pair,
    // so 256 x 0 takes both from the source. If size and format are all given, no source is
    // needed.
    if (mWidth == 0 || mHeight == 0 || !mFormat) {
        Texture* first = nullptr;
        for (const ZUtils::Ptr<Texture>& source : mSources)
            if (source && !first)
                first = source.get();
        if (!first)
            return ZUtils::raiseError(ZUtils::kFailure);
        if (mWidth == 0 || mHeight == 0)
            std::tie(mWidth, mHeight) = first->getSize();
        if (!mFormat)
            first->getPixelFormat(mFormat.put());
    }
    if (!mDestination) {
        ZUtils::Ptr<Texture> destination(mDestinationClass);
        if (destination && ZUtils::succeeded(destination->initialise(mWidth, mHeight, mFormat.get())))
            mDestination = destination;
        if (!mDestination) {
            Z_LOG_ERROR(kPlanetCategory, "Could not create destination render target");
            return ZUtils::kFailure;
        }
    }
    // Drawing needs a shader name and a destination in video memory, and a single present source
    // outside video memory moves the whole task to the CPU path.
    mRenderOnGPU = getShaderName() != nullptr && mDestination->isVideoMemory();
    for (const ZUtils::Ptr<Texture>& source : mSources)
        mRenderOnGPU = mRenderOnGPU && (!source || source->isVideoMemory());
    if (mRenderOnGPU)
        return kTaskNotFinished;
    // Sized like mSources, with null for absent ones, so that onFinished can pair each image with
    // the texture to unlock.
    mSourceImages.assign(mSources.size(), nullptr);
    for (size_t i = 0; i < mSources.size(); ++i) {
        if (!mSources[i])
            continue;
        const ZUtils::Result locked = mSources[i]->lock(mSourceImages[i].put());
        if (ZUtils::failed(locked))
            return ZUtils::raiseError(locked);
    }
    const ZUtils::Result locked = mDestination->lock(mDestinationImage.put());
    if (ZUtils::failed(locked))
        return ZUtils::raiseError(locked);
    // From here the format is that of the image actually locked, whatever was asked for.
    mFormat.reset();
    mDestinationImage->getPixelFormat(mFormat.put());
    return kTaskNotFinished;
}

ZUtils::Result GPUTaskBase::execute(TaskContext* context)
{
    return mRenderOnGPU ? renderOnGPU(context) : makeOnCPU(context);
}

ZUtils::Result GPUTaskBase::setShaderParameters(ZDraw::Shader*, ZDraw::Renderer*)
{
    return ZUtils::kSuccess;
}

ZUtils::Result GPUTaskBase::renderOnGPU(TaskContext*)
{
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (ZUtils::failed(getScreenRenderer(renderer))) {
        Z_LOG_ERROR(kPlanetCategory, "Could not get the renderer");
        return ZUtils::kFailure;
    }
    Texture* first = mSources.empty() ? nullptr : mSources[0].get();
    // The flags come from source 0 alone, not from the first one present, and bit 4 is added: 3
    // becomes 7, and without source 0 the value is 4.
    mDestination->setFlags((first ? first->getFlags() : 0) | 4);
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Result result = getTextureRenderTarget(mDestination.get(), target);
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kPlanetCategory, "Could not get the destination render target");
        return result;
    }
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    // The result is ignored here, so the phase may be activated with a null profile.
    getDataCreatorsProfile(profile);
    // The shader class is looked up once and kept in the member.
    if (!mShaderClass) {
        result = makeProfileShaderClass(getShaderName(), mShaderClass);
        if (ZUtils::failed(result)) {
            Z_LOG_ERROR(kPlanetCategory, "Could not find the shader");
            return result;
        }
    }
    GPUPhase phase(mShaderClass.get(), profile.get(), renderer.get());
    result = phase.activate();
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kPlanetCategory, "Could not activate shader");
        return result;
    }
    // The parameters belong to the active phase, so sources can be bound only after activation and
    // before the draw.
    bindSources(phase.parameters());
    SpriteStep failed = SpriteStep::kGetTarget;
    result = drawFullTargetSprite(
        renderer.get(), target.get(), phase.parameters(),
        [&] { return setShaderParameters(phase.parameters(), renderer.get()); }, failed);
    if (ZUtils::succeeded(result))
        return ZUtils::kSuccess;
    // The step recorded by the draw selects the message. A failure from setShaderParameters is
    // raised with its own result instead of being logged.
    switch (failed) {
    case SpriteStep::kGetTarget:
        Z_LOG_ERROR(kPlanetCategory, "Could not get current render target");
        break;
    case SpriteStep::kSwitchTarget:
        Z_LOG_ERROR(kPlanetCategory, "Could not switch render targets");
        break;
    case SpriteStep::kParameters:
        return ZUtils::raiseError(result);
    case SpriteStep::kRender:
        Z_LOG_ERROR(kPlanetCategory, "Could not render sprite");
        break;
    case SpriteStep::kRestoreTarget:
        Z_LOG_ERROR(kPlanetCategory, "Could not restore render target");
        break;
    }
    return result;
}

void GPUTaskBase::bindSources(ZDraw::Shader* parameters)
{
    for (size_t i = 0; i < mSources.size(); ++i) {
        const auto binding = mSamplerBindings.find(uint32_t(i));
        if (!mSources[i] || binding == mSamplerBindings.end())
            continue;
        // Clearing the slot first means that a failure below leaves it empty rather than holding
        // an earlier texture. Such failures only warn, and the draw goes on.
        parameters->setSampler(binding->second, 0, nullptr);
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        if (ZUtils::failed(mSources[i]->getDrawSampler(sampler.put()))) {
            Z_LOG_WARNING(kPlanetCategory, "Couldn't get sampler from texture.");
            continue;
        }
        if (ZUtils::failed(parameters->setSampler(binding->second, 0, sampler.get())))
            Z_LOG_WARNING(kPlanetCategory, "Could not assign sampler to shader");
    }
}

// The base has no CPU path. A derived class without a shader name, or with textures outside video
// memory, needs its own version or the task fails.
ZUtils::Result GPUTaskBase::makeOnCPU(TaskContext*)
{
    return ZUtils::raiseError(ZUtils::kFailure);
}

// The texture is published only on success and only with a chunk, whose key it receives. Cleanup
// happens for every result. Source images are unlocked before mSources is cleared, since the
// textures are needed for that, and the destination is handed to the context before this task
// drops its reference.
void GPUTaskBase::onFinished(TaskContext* context, ZUtils::Result result)
{
    if (ZUtils::succeeded(result) && mDestination && mChunk) {
        mDestination->setChunkKey(mChunk->getKey());
        context->setResult(mDestination.get());
    }
    for (size_t i = 0; i < mSourceImages.size(); ++i)
        if (mSourceImages[i] && i < mSources.size() && mSources[i])
            mSources[i]->unlock(mSourceImages[i].get());
    mSourceImages.clear();
    mSources.clear();
    if (mDestination && mDestinationImage)
        mDestination->unlock(mDestinationImage.get());
    mDestinationImage.reset();
    mDestination.reset();
}

} // namespace HV
