#include "DeviceTextures.h"

#include "TextureMemory.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zdraw/Renderer.h"

namespace HV {

ZDraw::RenderTexture** CountedRenderTexture::put()
{
    drop();
    return mTexture.put();
}

void CountedRenderTexture::count(uint32_t bytes)
{
    if (!mTexture || mCounted)
        return;
    mBytes = bytes;
    mCounted = true;
    countVideoTexture(bytes);
}

void CountedRenderTexture::drop()
{
    if (mCounted)
        uncountVideoTexture(mBytes);
    mCounted = false;
    mBytes = 0;
    mTexture.reset();
}

uint32_t deviceTextureBytes(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format, ZDraw::Texture* held)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> heldFormat;
    if (held && ZUtils::succeeded(held->getFormat(heldFormat.put())) && heldFormat)
        format = heldFormat.get();
    return format ? width * height * format->getBitsPerPixel() / 8 : 0;
}

ZUtils::Result makeDeviceSampler(ZDraw::Texture* texture, uint32_t magnification, ZUtils::Ptr<ZDraw::Sampler>& sampler)
{
    sampler.reset();
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (ZUtils::failed(getScreenRenderer(renderer)))
        return ZUtils::kSuccess;
    const ZUtils::Result result = renderer->createSampler(sampler.put());
    if (ZUtils::failed(result) || !sampler)
        return result;
    const uint32_t filter = magnification == 1 ? 1 : 0;
    sampler->setFilter(filter, filter);
    // A chunk's map ends at the chunk's edges: read there, the filter takes the edge's
    // own texels, never those of the opposite edge (a line of the far side's colour
    // along every edge where chunks meet).
    sampler->setAddressMode(ZDraw::kAddressClamp, ZDraw::kAddressClamp, ZDraw::kAddressClamp);
    sampler->setTexture(texture);
    return ZUtils::kSuccess;
}

} // namespace HV
