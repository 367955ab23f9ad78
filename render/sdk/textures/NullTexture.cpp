/*
 * Makes a white 1x1 texture and hands it out through a sampler that is made on demand. The sampler
 * comes first, because build only fills a texture and binds it to a sampler that already exists.
 * After the first success the object lists itself with the render manager, which can then have the
 * texel rebuilt through recreate; the destructor takes it off that list.
 */
#include "NullTexture.h"

#include "TextureSettings.h"
#include "zdraw/Renderer.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderContext.h"

namespace ZRender {

NullTexture* NullTexture::instance()
{
    // The static pointer holds a reference of its own until the process ends, so callers get a
    // plain pointer and release nothing.
    static ZUtils::Ptr<NullTexture> texture = ZUtils::make<NullTexture>();
    return texture.get();
}

NullTexture::~NullTexture()
{
    if (mManager)
        mManager->removeDynamicTexture(this);
}

ZUtils::Result NullTexture::getFormat(ZImageTools::PixelFormat** out)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatBGRA8);
    *out = format.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result NullTexture::getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out)
{
    // The sampler of a device used before is of no use on another one.
    if (samplerOfAnotherDevice(mSampler.get(), device)) {
        mSampler = nullptr;
        mTexture = nullptr;
    }
    if (!mSampler) {
        ZUtils::Result result = newSampler(device, mSampler);
        if (ZUtils::failed(result))
            return result;
        // With a context, the device comes from the context rather than from the argument.
        result = context ? recreate(context) : build(device);
        if (ZUtils::failed(result)) {
            // Dropping the sampler makes the next call start over. If it stayed, that call would
            // skip this block and hand out a sampler with no texture bound.
            mSampler = nullptr;
            return result;
        }
        mSampler->setFilter(ZDraw::kFilterNearest, ZDraw::kFilterNearest);
        // A set mManager means the texture is already listed, so a sampler remade for another
        // device does not list it twice.
        if (!mManager && ZUtils::succeeded(mManager.create(CRenderManager::kCLSID)))
            mManager->addDynamicTexture(this, nullptr);
    }
    *out = ZUtils::Ptr<ZDraw::Sampler>(mSampler).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result NullTexture::recreate(RenderContext* context)
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    // Without a context the sampler already held tells the device, so a call before the first draw
    // fails.
    if (context)
        context->getRenderer(device.put());
    else if (mSampler)
        mSampler->getRenderer(device.put());
    if (!device)
        return ZUtils::kFailure;
    return build(device.get());
}

ZUtils::Result NullTexture::build(ZDraw::Renderer* device)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatBGRA8);
    mTexture = nullptr;
    if (!format || !mSampler)
        return ZUtils::kFailure;
    ZUtils::Result result = device->createTexture(format.get(), 0, 1, 1, 1, mTexture.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::Image> image;
    result = mTexture->lockLevel(0, image.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::PixelFormat> imageFormat;
    // The texel is written through the locked image's own format. With all bits set, the order of
    // the colour channels makes no difference.
    if (ZUtils::succeeded(image->getPixelFormat(imageFormat.put())) && imageFormat)
        imageFormat->setPixel(image.get(), 0, 0, 0xFFFFFFFFu);
    result = mTexture->unlockLevel(0, true);
    if (ZUtils::failed(result))
        return result;
    result = mSampler->setTexture(mTexture.get());
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZRender
