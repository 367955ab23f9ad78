/*
 * Keeps a one-row float texture in step with the weight list. write makes or enlarges the texture
 * through make, locks its level 0, streams the weights in by index and unlocks it; a shorter list
 * reuses the wider texture.
 */
#include "BlendWeightsTexture.h"

#include "zimagetools/ImageTools.h"

namespace ZScene {

namespace {

// The texture is rewritten by the processor every frame.
constexpr uint32_t kDynamicTexture = 1;

} // namespace

ZUtils::Result BlendWeightsTexture::make(ZDraw::Renderer* device, uint32_t width)
{
    ZUtils::Ptr<ZDraw::PixelFormat> format(ZImageTools::kFormatR16F);
    if (!format)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::RenderTexture> made;
    ZUtils::Result result = device->createTexture(format.get(), kDynamicTexture, width, 1, 1, 0, made.put());
    if (ZUtils::failed(result) || !made)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    // Stored after creation succeeded, so a failed enlargement keeps the earlier texture with its
    // matching width.
    mTexture = made.get();
    mWidth = width;
    return ZUtils::kSuccess;
}

ZUtils::Result BlendWeightsTexture::write(ZDraw::Renderer* device, const std::vector<float>& weights)
{
    uint32_t count = static_cast<uint32_t>(weights.size());
    ZUtils::Result result = ZUtils::kSuccess;
    // A texture 4 wide serves 3 weights unchanged; 5 weights need a new one.
    if ((!mTexture || mWidth < count) && ZUtils::failed(result = make(device, count)))
        return result;
    ZUtils::Ptr<ZImageTools::Image> image;
    if (ZUtils::failed(result = mTexture->lockLevel(0, image.put())) || !image)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::Ptr<ZImageTools::PixelStream> writer;
    if (ZUtils::succeeded(image->getPixelFormat(format.put())) && format &&
        ZUtils::succeeded(format->createPixelStream(image.get(), 0, writer.put())) && writer) {
        for (float weight : weights) {
            ZImageTools::Texel texel{weight, 0.0f, 0.0f, 0.0f};
            writer->write(&texel, 1);
        }
    }
    // Reached without a writer too, since the level was locked above.
    return mTexture->unlockLevel(0, true);
}

} // namespace ZScene
