#include "DeviceTextures.h"

#include <algorithm>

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
    if (!format)
        return 0;
    // Each level halves the extent, down to one texel.
    const uint32_t levels = held ? held->getLevelCount() : 1;
    uint32_t bytes = 0;
    for (uint32_t level = 0; level < levels; ++level)
        bytes += std::max(width >> level, 1u) * std::max(height >> level, 1u) * format->getBitsPerPixel() / 8;
    return bytes;
}

void setTextureFilter(ZDraw::Sampler* sampler, bool linear, ZDraw::TextureBase* texture)
{
    // A texture with mip levels is read from the level nearest to its size on the
    // screen, filtered linearly within it.
    const uint32_t filter = linear ? ZDraw::kFilterLinear : ZDraw::kFilterNearest;
    const bool chained = linear && texture && texture->getLevelCount() > 1;
    sampler->setFilter(chained ? ZDraw::kFilterLinearMipNearest : filter, filter);
}

ZUtils::Ptr<ZDraw::RenderTexture> deriveMipChain(ZDraw::RenderTexture* texture, uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t edge = std::max(width, height); edge > 1; edge >>= 1)
        ++levels;
    ZUtils::Ptr<ZDraw::TextureBase> derived;
    ZUtils::Ptr<ZDraw::RenderTexture> chain;
    if (levels > 1 && texture && ZUtils::succeeded(texture->deriveTexture(levels, derived.put())) && derived)
        chain.query(derived.get());
    // A device that adds the levels above the texture instead keeps no chain of it.
    uint32_t first[2] = {0, 0};
    if (chain &&
        (ZUtils::failed(chain->getLevelExtent(0, first[0], first[1])) || first[0] != width || first[1] != height))
        chain.reset();
    return chain;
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
    setTextureFilter(sampler.get(), magnification == 1, texture);
    // A chunk's map ends at the chunk's edges: read there, the filter takes the edge's
    // own texels, never those of the opposite edge (a line of the far side's colour
    // along every edge where chunks meet).
    sampler->setAddressMode(ZDraw::kAddressClamp, ZDraw::kAddressClamp, ZDraw::kAddressClamp);
    sampler->setTexture(texture);
    return ZUtils::kSuccess;
}

} // namespace HV
