#include "CloudGenerator.h"

#include "planetcreatorbase/ChunkDirectionBase.h"
#include "planetcreatorbase/GPUPhase.h"

namespace HV {

CloudGenerator::CloudGenerator(CloudRenderer* renderer, uint32_t group, ZImageTools::PixelFormat* format,
                               ChunkRuntime* chunk)
    : mRenderer(renderer), mGroup(group), mFormat(format), mChunk(chunk)
{}

ZUtils::Result CloudGenerator::createTexture()
{
    if (!mTexture) {
        ZUtils::Ptr<Texture> texture;
        if (ZUtils::succeeded(texture.create(kVideoRenderTextureClass)) && texture &&
            ZUtils::succeeded(texture->initialise(kMapSize, kMapSize, mFormat.get())))
            mTexture = texture;
    }
    return mTexture ? ZUtils::kSuccess : ZUtils::raiseError(ZUtils::kFailure);
}

ZUtils::Result CloudGenerator::run(TaskContext* context)
{
    if (!mTexture)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (ZUtils::failed(getScreenRenderer(device)))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Result result = getTextureRenderTarget(mTexture.get(), target);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<ZRender::ShaderClass> shader;
    if (ZUtils::failed(result = getDataCreatorsProfile(profile)) ||
        ZUtils::failed(result = makeProfileShaderClass("cloud-generator", shader)))
        return result;
    // The phase ends when `phase` goes, on every path.
    GPUPhase phase(shader.get(), profile.get(), device.get());
    if (ZUtils::failed(result = phase.activate()))
        return result;
    SpriteStep failed = SpriteStep::kGetTarget;
    result = drawFullTargetSprite(
        device.get(), target.get(), phase.parameters(),
        [&] {
            mRenderer->applyCloudStates(device.get(), phase.context());
            return ChunkDirectionBase::setDirectionMatrices(mChunk.get(), device.get());
        },
        failed);
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(result = mRenderer->setCloudMap(mGroup, mTexture.get())))
        return result;
    // The layer's extent in millimetres, read now.
    const int64_t low = int64_t(double(mRenderer->getHeight()) * 1000.0);
    mTexture->setHeightRange(low, low + int64_t(double(mRenderer->getDepth()) * 1000.0));
    return context->setResult(mTexture.get());
}

} // namespace HV
