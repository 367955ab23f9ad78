/*
 * Draws the base cloud map of one texture group into a render texture and delivers it to the cloud
 * layer. createTexture has to succeed before the task is scheduled, because run makes no texture
 * of its own and fails without one. run then draws a sprite over the whole target in a data
 * creator phase, stores the map with the layer through setCloudMap and ends with the same texture
 * as the task's result.
 */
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
    ZUtils::Result result = inDataCreatorPhase(
        mTexture.get(), "cloud-generator", [&](ZDraw::Renderer* device, ZDraw::RenderTarget* target, GPUPhase& phase) {
            SpriteStep failed = SpriteStep::kGetTarget;
            return drawFullTargetSprite(
                device, target, phase.parameters(),
                [&] {
                    mRenderer->applyCloudStates(device, phase.context());
                    return ChunkDirectionBase::setChunkToGroupMatrix(mChunk.get(), device);
                },
                failed);
        });
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(result = mRenderer->setCloudMap(mGroup, mTexture.get())))
        return result;
    // The layer's extent in millimetres, read now.
    const int64_t low = int64_t(double(mRenderer->getHeight()) * 1000.0);
    // A height of 200000 and a depth of 20000 give the range 200000000 to 220000000. The sums are
    // 64-bit because 32 bits would overflow above about 2147 km.
    mTexture->setHeightRange(low, low + int64_t(double(mRenderer->getDepth()) * 1000.0));
    return context->setResult(mTexture.get());
}

} // namespace HV
